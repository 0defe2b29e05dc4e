// The sprite engine: the window, the graphics, input and sound devices, and every sprite,
// cursor, menu, text, font and sound of the game, which it draws each frame and frees at the end.
#pragma once

#include <list>
#include <string>

#include "engine/Graphics.h"
#include "platform/types.h"

class BitmapFont;
class HotSpot;
class Input;
class Menu;
class Sample;
class Sprite;
class Stream;
class TextSprite;
class CSoundManager;
class ID3DXSprite;
struct D3DXVECTOR2;
struct RECT;

// The procedure of the engine's window; the game supplies it.
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The result of a frame in which the lost device was reset: the caller restarts its timers.
constexpr HRESULT renderDeviceReset = 1000;

// The draw order: layer first, then the top edge, smaller first.
bool spriteDrawOrderLess(Sprite* a, Sprite* b);

class Engine {
public:
    // Ends the program after a message box when the graphics system is too old.
    Engine();
    ~Engine();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the window and starts the graphics, input and sound devices: 0, or E_FAIL with
    // the reason in the error text. The graphics and mouse steps throw instead.
    HRESULT init(HINSTANCE instance);
    HRESULT makeWindow(HINSTANCE instance);

    // Gives the display back and shows the error text in a box.
    void displayErrorMessage();

    // Refreshes the input state, then tells whether the button (0 left, 1 right) is down.
    bool isMouseButtonDown(int button);
    // The state of the last refresh.
    bool isMouseButtonUp(int button);
    bool setMousePosition(int x, int y);
    float getMouseX();
    float getMouseY();

    HWND getWindowHandle();
    const char* getErrorText();
    void setErrorText(const char* text);
    Graphics* getGraphics();
    bool isDeviceReady();
    void destroyWindow();

    // One frame: 0 (drawn, or the device is lost), renderDeviceReset, or E_FAIL.
    HRESULT render(int unused);
    HRESULT renderSpriteList(std::list<Sprite*>& list, ID3DXSprite* spriteObject);
    // One animation step of every visible sprite and cursor.
    void incrementAnimations();
    void freeVolatileResources();
    void initVolatileResources();
    void pauseAllSamples();
    void resumeAllSamples();

    Sprite* addSprite(const char* name, const char* textureFile, bool toFront, bool animated);
    Sprite* addCreatedSprite(Sprite* sprite);
    Sprite* addCursor(const char* name, const char* textureFile);
    Sample* addSample(const char* file, const char* name, bool loop);
    Stream* addStream(const char* file, const char* name, bool loop);
    // The text stays the caller's: the label shows whatever the string holds at each frame.
    TextSprite* addTextSprite(std::u16string* text, BitmapFont* font, int x, int y, DWORD colour, int wrapWidth);
    void addHotSpot(HotSpot* hotSpot);
    BitmapFont* addFont(const char* pngFile, const char* datFile, const char* idxFile);
    Menu* addMenu(const char* name, const char* backgroundFile, const char* selectedBackgroundFile, Sample* clickSound);

    void deleteSprite(Sprite* sprite);
    void deleteCursor(Sprite* cursor);
    void deleteHotSpot(HotSpot* hotSpot);
    void deleteMenu(const char* name);
    void deleteTextSprite(TextSprite* textSprite);
    void deleteSample(Sample* sample);

private:
    // The last sprite of the list that hides the whole screen (shown unscaled, unturned and in
    // full colour from the top-left corner, over the whole screen, with a fully opaque picture),
    // or null: what the list draws before it would not be seen.
    Sprite* screenCover(const std::list<Sprite*>& list, ID3DXSprite* spriteObject) const;
    void logSpriteProperties(Sprite* sprite, const D3DXVECTOR2& translation, const D3DXVECTOR2& scaling, int frame,
                             int frameWidth, const RECT& source);

    std::list<HotSpot*> hotSpots;
    std::list<Sprite*> sprites;
    std::list<Sprite*> cursors;
    std::list<Sample*> samples;
    std::list<Stream*> streams;
    std::list<TextSprite*> textSprites;
    std::list<BitmapFont*> fonts;
    int width;
    int height;
    Graphics graphics;
    CSoundManager* soundManager;
    Input* input;
    HWND window;
    // Grows as needed: a failure text may quote long file and sprite names.
    std::string errorText;
    HINSTANCE instance;
    // Zero until the game reports the pointer, so that a first frame has a defined hover.
    int mouseX;
    int mouseY;
};
