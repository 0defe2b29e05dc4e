// The one game object: it owns the engine and every piece of the game that more than one part
// of the game touches: the animals and farm objects, the screens and panels, the cursors, the
// labels and their texts, the sounds and music, the interaction mode and the timers of the tick.
// Its operations are spread over files named for their area (ApplicationTick.cpp,
// ApplicationTools.cpp, ApplicationCursors.cpp, ...).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

class Animal;
class BitmapFont;
class Corral;
class Dog;
class Dollar;
class Engine;
class Fence;
class GeneralStore;
class Hud;
class Market;
class Menu;
class MenuCallback;
class Pig;
class Sample;
class ScoreCard;
class Sheep;
class Sprite;
class Stream;
class TextSprite;
class TipsDialog;
class Tutorial;
class Wolf;

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

// The interaction modes: what a left press on the pasture does.
enum Mode : int {
    modeTitle = 0,
    modePointer = 1,
    modePlacePig = 2,
    modePlaceSheep = 3,
    modeFenceHorizontal = 4,
    modeFenceVertical = 5,
    modeGrass = 6,
    modeSlop = 7,
    modePlaceDog = 8,
    modeShears = 9,
    modeCleaver = 10,
    modeRope = 11,
    modeDragBone = 12,
    modeGameOver = 13,
    modeStore = 14,
    modeCarrying = 15,
    modeDragTips = 16,
};

// The big title pictures, by the type `Application::showTitle` takes.
enum TitleType : int {
    titleCorral = 0,
    titlePause = 1,
    titleTimesUp = 2,
    titleGameOver = 3,
};

// How a pass left the level clock: no level to time (the title, the store, the score card, a
// finished game), a level whose play is held, or a level in play.
enum class LevelClock { noLevel, held, running };

// The number of advanced levels, each played once before any repeats.
constexpr int advancedLevelCount = 27;

// The cash every new game starts with.
constexpr int startingCash = 400;

// The number of child nodes of an XML node, of every kind.
int childCount(const tinyxml2::XMLNode* node);

// The current user's registry: a text value under a key. Both are false on any failure; the
// buffer of the read holds up to 1024 bytes and always ends in a zero.
bool writeRegistryString(const char* text, const char* keyPath, const char* valueName);
bool readRegistryString(const char* keyPath, const char* valueName, char* buffer);

class Application {
public:
    // Loads everything and ends paused on the title screen; throws std::runtime_error on failure.
    explicit Application(HINSTANCE instance);
    // Destroys the engine; the animals' sprites went with it.
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Window and pointer.
    HWND getWindow();
    void destroyWindow();
    // The pointer moved to (x, y) in screen pixels; may be negative outside the picture.
    void onMouseMove(int x, int y);

    // The tick and its timers.
    int tick();
    void resetTimers();

    // Mouse buttons and tools.
    void onLeftPress();
    void onLeftRelease();
    void onRightPress();
    // A tutorial step that waits for the use of a tool the player had in hand, and the tool put
    // away unused (the pause menu, a developer's key...): the tutorial goes back to the
    // step that has the player pick the tool up again.
    void followTutorialTool();

    // Cursors and placement checks.
    void updateCursor();
    bool isPlaceable(Sprite* s, bool mark);
    bool isClearOfAnimals(Sprite* s, bool mark);
    bool overlapsFence(Sprite* s, bool mark);
    Animal* findAnimalUnderCursor();
    void hideCursors();
    void markCursorInvalid(Sprite* s);
    void showNoCursor(int x, int y);
    // The one place where the hand changes: the tool of the mode is taken (none for a mode that
    // holds no tool: the pointer, the title, the store, game over, the tips dialog's drag), its
    // button pressed and every other let go, every other tool's cursor and the refusal mark
    // hidden, and the hint line set to the tool's. The tool's cursor shows at the next update.
    void takeTool(int newMode);
    // The tool goes back: the hand empty, mode 1.
    void cancelTool();
    void toggleFenceOrientation();
    // The cursor of the tool in hand, or null when the hand is empty or holds its own picture
    // (the bone, an animal on the rope).
    Sprite* cursorInHand();

    // Keyboard and developer keys.
    void onChar(int character);
    void toggleMetalFences();
    void removeOldestFence();

    // Buy bar, cash label, price popups, tooltips and hover.
    void onToolbarOption(int index);
    void refreshCash();
    void updatePricePopups();
    bool showMeatPrice(Sprite* tool, Animal* animal);
    bool showWoolPrice(Sprite* tool, Sheep* sheep);
    void updateTooltip(const char16_t* text);
    void updateHover();

    // Title, menus and the flow of a game.
    void showMainMenu(int yOffset, int type);
    void onMainMenuOption(int index);
    void play();
    void onInstructions();
    void showDifficultyMenu();
    void onDifficultyChosen(int index);
    // A new game: with the tutorial's offer for a player never offered it (forceTutorial: with the
    // tutorial from its welcome, as Instructions starts it). The tutorial's game opens no tips
    // dialog; any other game opens one over itself when the tips are on, and waits for its OK.
    void newGame(bool forceTutorial);
    // The game that the tutorial hands over starts with the starting cash: the tutorial's cash,
    // and its coins still on their way, stay behind with the tutorial.
    void dropTutorialCash();
    void togglePause();
    void returnToTitle();
    void endRound();
    void completeLevel();
    // Closes the window and asks the message pump to end the program.
    void quitProgram();

    // Title images, splash, overlay and level music.
    void showTitle(int type);
    // Whether the open corral's title is up.
    bool showsCorralTitle();
    void pause();
    void resume();
    void showSplash();
    void releaseSplash();
    void showOverlay();
    void hideOverlay();
    void playLevelMusic();
    // Whether something on the screen holds play: the title or a menu, a question asked over the
    // pause menu, a tips dialog, the score card, the store, or a finished game.
    bool isPlayHeld();
    // Whether the pause menu, or a question asked over it, is up: a tips dialog keeps out of
    // sight and takes no press meanwhile (its text would be drawn across the menu), and comes
    // back as it was when the menu and the question are gone.
    bool isTipsDialogCovered();

    // Levels and goals.
    void loadLevel();
    tinyxml2::XMLElement* pickLevelNode(tinyxml2::XMLElement* group, bool mark);
    int readGoal(int n);
    // A goal of the goals file times the difficulty, cut toward zero; every goal goes through here.
    int scaleGoal(int goal);
    void clearLevel();
    // True when the dump was written.
    bool dumpLevel();

    // Saved progress and the tutorial flag.
    std::string getSaveFolder();
    std::string getLevelSavePath();
    std::string getMoneySavePath();
    std::string getDifficultySavePath();
    bool hasSavedGame();
    void saveGame();
    void loadGame();
    void deleteSaveFiles();
    // At start-up: a save that was cut short is finished when its new files are whole, else
    // they are removed and the save from before stands.
    void finishInterruptedSave();
    // The tutorial was offered to this player: in this run, or in an earlier one whose record of
    // the offer was written.
    bool hasPlayedTutorial();
    // The offer is made, or a saved game is resumed: no later game of the run offers the tutorial,
    // nor any game of a later run where the record (a registry value) can be written.
    void recordTutorialOffer();

    // Wolves.
    void spawnWolf();

    // Market, cleaver and shears.
    void onMarketOption(int option);
    bool useCleaver(Sprite* cursor, Animal* animal);
    bool useShears(Sprite* cursor, Sheep* sheep);

    // Dollars.
    Dollar* addDollar(int value, int x, int y);
    void updateDollars(Tick now);
    void collectAllDollars();

    // Corral.
    void onCorralOption(int index);

    // General store.
    void applyUpgrades();
    // A game that starts afresh (back at the title) has no upgrades: forgets the purchases and
    // their icons and sets every upgraded value back to its plain value.
    void resetUpgrades();

    // Takes an animal out of the game: out of its list, no longer hovered, carried or wanted,
    // and deleted. Every way an animal leaves the pasture goes through here.
    void removeAnimal(Animal* animal);
    // Deletes every game object that the engine does not free itself (the animals, the fence
    // pieces, the HUD, the store, the dialogs, the cursors); the engine stays. For a start-up
    // that failed half-way, and for tests that end a game.
    void releaseGameObjects();

private:
    // Takes the animal out of its list and clears every reference to it, without touching it;
    // the corral asks for another animal when `repick` is set and a pig or sheep went.
    void forgetAnimal(const Animal* animal, bool repick);
    // Clears the hover and the rope when their animal has left the pasture.
    void dropStaleAnimalReferences();
    // An animal is on the rope only in the carrying mode: whatever else took the player out of
    // it (a menu, the bone, another tool, a key, the end of the game) puts the animal down.
    void putDownCarriedAnimal();
    // Takes the start-up splash (the publisher's or the developer's picture) away for good.
    void dropStartUpSplash();
    // A frame's result: timers restarted after a reset; a failed frame shown and the quit
    // requested, and true returned so that nothing more of the pass runs.
    bool frameFailed(HRESULT result);
    // One pass of the tick at that tick count: its result is the tick's.
    int runPass(Tick now);
    // The level clock now: held while play in a level is (a menu, a question, a tips dialog, the
    // developer's pause) or the device is not ready.
    LevelClock levelClockState();
    // The clock second and the end of the level; true when the end's extra frame failed.
    bool clockSecond(Tick now);
    // The tutorial is over (its last OK, its offer declined, the store after its level left): the
    // player's own game begins, on the level in play, with the starting cash and its own short time.
    void handOverFromTutorial();
    bool endLevel();
    // Puts the level tune back to its own playback rate.
    void restoreMusicFrequency();
    // The signs of play follow what they point at: a button of the bar, the market or the corral
    // shows pressed only while its tool is in hand, the red arrow only while an animal is on the
    // rope, a price popup only over play, the hovered animal's mark, the tool's refusal mark and
    // the corral's title only while play runs. Before every frame, and after the step that may
    // end the level.
    void refreshSigns();
    // The buttons and cursors follow the tool in hand: its button pressed and no other, no other
    // tool's cursor shown.
    void showToolInHand();
    // A press on the pasture in the current mode, after every screen object has refused it.
    void usePastureTool(int x, int y);
    // What the tool in hand costs at the buy bar: nothing for a tool the bar does not sell.
    int priceInHand();
    void placeAnimal(int x, int y);
    void placeFence(int x, int y);
    void spreadGrass();
    void placeSlop(int x, int y);
    void placeDog(int x, int y);
    void useShearsOnPasture();
    void useCleaverOnPasture();
    void useRopeOnPasture();
    void deliverCarriedAnimal();
    void closeStore();
    // Whether the sprite's centre lies on the pasture; marks the sprite when asked and not.
    bool isOnPasture(Sprite* s, bool mark);
    // Whether a press at the point takes the bone: the bone is there to see, not already in hand,
    // and play is not held. The bone lights up under the pointer exactly then.
    bool bonePressableAt(int x, int y);
    // Moves a cursor so that its centre is on the point and shows it.
    static void centreOn(Sprite* cursor, int x, int y);

    // The options' bindings, kept for as long as their menus can be clicked.
    std::vector<std::unique_ptr<MenuCallback>> menuCallbacks;

public:
    Engine* engine = nullptr;
    std::list<Pig*> pigs;
    std::list<Sheep*> sheep;
    std::list<Wolf*> wolves;
    Sprite* backgroundTop = nullptr;
    Sprite* backgroundBottom = nullptr;
    Sprite* blackground = nullptr;
    Sprite* treetops = nullptr;
    Sprite* overlay = nullptr;
    Sprite* wolfEyes = nullptr;
    Sprite* splashPicture = nullptr;
    std::list<Fence*> fences;
    std::list<Sprite*> mudPuddles;
    std::list<Dollar*> dollars;
    Menu* mainMenu = nullptr;
    Menu* difficultyMenu = nullptr;
    Menu* buyToolbar = nullptr;
    Sprite* menuBottom = nullptr;
    Market* market = nullptr;
    Dog* dog = nullptr;
    Sprite* bone = nullptr;
    Sprite* titleSplash = nullptr;
    Sprite* titleBackground = nullptr;
    Sprite* sheepMeatAnimation = nullptr;
    Sprite* pigMeatAnimation = nullptr;
    Sprite* sweaterAnimation = nullptr;
    Sprite* titleImage = nullptr;
    // Which title `titleImage` is, while there is one.
    TitleType titleType = titlePause;
    Sprite* pigCursor = nullptr;
    Sprite* sheepCursor = nullptr;
    Sprite* fenceHorizontalCursor = nullptr;
    Sprite* fenceVerticalCursor = nullptr;
    Sprite* slopCursor = nullptr;
    Sprite* grassCursor = nullptr;
    Sprite* axeCursor = nullptr;
    Sprite* shearsCursor = nullptr;
    Sprite* dogCursor = nullptr;
    Sprite* ropeCursor = nullptr;
    TextSprite* cashLabel = nullptr;
    int cash = 400;
    std::u16string cashText;
    BitmapFont* headingFont = nullptr;
    BitmapFont* bodyFont = nullptr;
    BitmapFont* altBodyFont = nullptr;
    TextSprite* pricePopupLabel = nullptr;
    TextSprite* tooltipLabel = nullptr;
    std::u16string tooltipText;
    std::u16string pricePopupText;
    std::u16string animalNameText;
    Hud* hud = nullptr;
    Corral* corral = nullptr;
    bool active = false;
    bool paused = true;
    TextSprite* messageLabel = nullptr;
    TextSprite* versionLabel = nullptr;
    std::u16string messageText;
    double wolfChance = 0.0;
    bool metalFences = false;
    int slopCapacity = 150;
    int messageSeconds = 0;
    bool cursorMarkedInvalid = false;
    bool hideCursorsOnRelease = false;
    float difficulty = 1.0f;
    Sample* roosterSound = nullptr;
    Sample* fenceSound = nullptr;
    Sample* clickSound = nullptr;
    Sample* moneySound = nullptr;
    Sample* buzzSound = nullptr;
    Stream* titleMusic = nullptr;
    Stream* levelMusic = nullptr;
    Stream* barnyardBluesMusic = nullptr;
    Stream* farmFreshMusic = nullptr;
    Stream* gameOverMusic = nullptr;
    std::uint32_t musicFrequency = 44100;
    Stream* farmfareMusic = nullptr;
    Tick scoreCardTimer = 0;
    Tick pigTimer = 0;
    Tick sheepTimer = 0;
    Tick wolfTimer = 0;
    Tick dogTimer = 0;
    Tick marketTimer = 0;
    Tick dollarTimer = 0;
    Tick animationTimer = 0;
    Tick flashTimer = 0;
    Tick splashTimer = 0;
    // The tick count of the last pass, and how that pass left the level clock, which the time
    // until the next pass belongs to.
    Tick lastPassTick = 0;
    LevelClock levelClock = LevelClock::noLevel;
    bool leftButtonLatch = false;
    bool rightButtonLatch = false;
    bool developerSplashShown = false;
    bool skipLevel = false;
    bool noPigMud = false;
    bool noGameInProgress = false;
    int mode = modeTitle;
    Animal* hoveredAnimal = nullptr;
    Sprite* highlight = nullptr;
    Animal* carriedAnimal = nullptr;
    std::uint8_t carriedKind = 0;
    // Where the animal on the rope was picked up: it goes back there when it is put down off the pasture.
    float carriedFromX = 0.0f;
    float carriedFromY = 0.0f;
    Sprite* trough = nullptr;
    int slopLeft = 0;
    TipsDialog* tipsDialog = nullptr;
    Tutorial* tutorial = nullptr;
    ScoreCard* scoreCard = nullptr;
    GeneralStore* generalStore = nullptr;
    TextSprite* animalNameLabel = nullptr;
    Sprite* noCursor = nullptr;
    std::array<bool, advancedLevelCount> playedLevels{};
    // The tutorial put aside, hidden, while the pause menu is open: it comes back as it was, in its
    // step, its bubble where it stood, a question it was asking still over the step it was asked over.
    Tutorial* pendingTutorial = nullptr;
    // The game under way is the tutorial's, from its offer or Instructions until the tutorial is
    // over (its state 0): leaving it keeps the player's saved game as it was.
    bool tutorialGame = false;
    // The tutorial was offered in this run (or a saved game resumed), whether or not the record
    // of the offer could be written: no later game of the run offers it.
    bool tutorialOfferedInRun = false;
};
