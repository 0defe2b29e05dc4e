// The engine on a real X display (run under xvfb-run): it opens its full-screen window and
// shows sprites, an animated sprite, text in a bitmap font and a menu; screenshots of the whole
// screen must show them texel for pixel, and a real pointer click on the menu option must reach
// the option's callback through the window messages and the mouse buttons, as in the game.
// Prints what it checked; exits 0 when everything held, 1 otherwise.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sprite.h"
#include "platform/window.h"
#include "tests/window/Desktop.h"
#include "tests/window/SceneFiles.h"

namespace {

// How long a screen may take to show what the engine drew.
constexpr int screenWait = 5000;

// Lets windowProc, a free function, reach the engine of the running test. It is null until run()
// has made the engine, so messages that come earlier are dropped there.
Engine* runningEngine = nullptr;
// Set by tick() when it takes WM_QUIT from the queue and never cleared; tickUntil() then gives up
// at once instead of waiting out its time.
bool windowClosed = false;

// What the menu option's callback saw.
struct MenuChoices {
    // Each call adds an entry, so run() can tell one call with index 0, {0}, from a repeated one,
    // {0, 0}.
    std::vector<int> chosen;
    void choose(int optionIndex) { chosen.push_back(optionIndex); }
};

// One pixel the screen must show.
struct PixelCheck {
    int x;
    int y;
    // Compared as 0xRRGGBB: the top byte is masked off, so a colour carrying alpha can be used as
    // it is.
    std::uint32_t colour;
    const char* what;
};

// Drops the top byte and pads to six digits: 0xFF00FF00 gives "#00FF00". That is seven characters
// and the terminator, well within the buffer.
std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

// Unmet expectations collect in `failures` and the test goes on; what makes going on pointless,
// such as a failed start or frame, is thrown as an exception for main() to catch.
class WindowTest {
public:
    explicit WindowTest(const std::filesystem::path& folder) : folder(folder), toolOutput((folder / "tools.log").string()) {}

    void run();
    bool passed() const { return failures.empty(); }
    const std::vector<std::string>& failuresSeen() const { return failures; }

private:
    void buildScene();
    // One pass of the game's loop: the messages, the left button's press edge, one frame.
    void tick();
    // True as soon as `done` holds, false when the window closed or the time ran out first.
    bool tickUntil(const std::function<bool()>& done, int milliseconds);
    // Screenshots compared with the checks until the screen shows them all, a few frames apart,
    // in case the last presents have not reached it; what is still wrong after `screenWait` fails.
    void expectScreen(const char* name, const std::vector<PixelCheck>& checks);
    void expect(bool condition, const std::string& failure);

    std::filesystem::path folder;
    std::string toolOutput;
    std::vector<std::string> failures;
    MenuChoices choices;
    // Holds the address of `choices` in this same object, so a WindowTest must stay where it was
    // built.
    BoundMenuCallback<MenuChoices> choose{&choices, &MenuChoices::choose};
    std::u16string label = u"A A";
    // Declared after `choices`, `choose` and `label`, so it is destroyed before them even when
    // run() throws: the text sprite and the menu option were given the addresses of `label` and
    // `choose`.
    std::unique_ptr<Engine> engine;
    // Null until buildScene(). tick() uses it without a check, so the scene has to be built before
    // the first tick.
    Menu* menu = nullptr;
    // The button as the last tick with a ready device saw it; tick() compares against it to find
    // the press edge.
    bool leftWasDown = false;
    int frames = 0;
};

void WindowTest::expect(bool condition, const std::string& failure) {
    if (!condition)
        failures.push_back(failure);
}

// The positions set here are the ones the pixel checks in run() count from, so moving an item
// means changing its checks too. The image paths are relative, and main() has already made the
// scratch folder the current one.
void WindowTest::buildScene() {
    Sprite* background = engine->addSprite("background", "images\\background.png", false, false);
    background->setPosition(0, 0);
    Sprite* red = engine->addSprite("red square", "images\\red.png", false, false);
    red->setPosition(100, 100);
    Sprite* keyed = engine->addSprite("keyed square", "images\\keyed.png", false, false);
    keyed->setPosition(200, 100);
    Sprite* tinted = engine->addSprite("tinted square", "images\\white.png", false, false);
    tinted->setPosition(300, 100);
    tinted->setColor(scene::tintColour);
    Sprite* walker = engine->addSprite("walker", "images\\strip.png", false, true);
    walker->loadSpriteFile("sprites\\walker.xml");
    walker->setAnimation(0);
    walker->setPosition(400, 100);
    // These lie over the background, which keeps the layer it was created with; the checks expect
    // them drawn in front of it.
    for (Sprite* sprite : {red, keyed, tinted, walker})
        sprite->setLayer(1);

    BitmapFont* font = engine->addFont("fonts\\en\\plain.png", "fonts\\en\\plain.dat", "fonts\\en\\plain.idx");
    // Both the text and the menu option take this font, so the scene cannot go on without it.
    if (!font)
        throw std::runtime_error(std::string("the font did not load: ") + engine->getErrorText());
    engine->addTextSprite(&label, font, 100, 300, scene::textColour, 500);

    menu = engine->addMenu("test menu", "images\\menuBack.png", "images\\menuBack.png", nullptr);
    // The menu's only option, so the callback is expected to receive index 0.
    menu->addOption(u"A", &choose, "images\\optionNormal.png", "images\\optionHover.png",
                    "images\\optionSelected.png", nullptr, font, scene::whiteColour);
    menu->setPosition(600, 400);
}

void WindowTest::tick() {
    MSG message{};
    // The queue is emptied before the button is read and the frame drawn, so a pointer move
    // already waiting there counts in this same tick. Dispatching is what brings it to windowProc.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Leaves only the message loop: the rest of this tick still runs and draws one more frame.
        if (message.message == WM_QUIT) {
            windowClosed = true;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (engine->isDeviceReady()) {
        // As the game's tick: the press edge of the left button goes to the menu at the pointer.
        bool down = engine->isMouseButtonDown(0);
        // A held button clicks once: readings of up, down, down, up over four ticks give a single
        // click, on the second. The result in `activated` is not used, as the test learns of the
        // choice through the callback.
        if (down && !leftWasDown) {
            bool activated = false;
            menu->click(static_cast<int>(engine->getMouseX()), static_cast<int>(engine->getMouseY()), &activated, -1,
                        -1);
        }
        leftWasDown = down;
    }
    // Rendering is tried even when the device is not ready; only a failure code ends the test,
    // while other success codes pass.
    HRESULT result = engine->render(0);
    if (FAILED(result))
        throw std::runtime_error(std::string("a frame failed: ") + engine->getErrorText());
    ++frames;
}

bool WindowTest::tickUntil(const std::function<bool()>& done, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // met during the last tick counts even if the deadline has just passed.
    while (!done()) {
        if (windowClosed || std::chrono::steady_clock::now() > deadline)
            return false;
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void WindowTest::expectScreen(const char* name, const std::vector<PixelCheck>& checks) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(screenWait);
    // Each attempt writes to the same name, so the file left after a failure is the last screen
    // compared.
    const std::string file = (folder / (std::string(name) + ".ppm")).string();
    std::vector<std::string> mismatches;
    for (;;) {
        for (int i = 0; i < 5; ++i)
            tick();
        // A screenshot that cannot be read throws: the test fails on it.
        desktop::Screenshot shot = desktop::takeScreenshot(file, toolOutput);
        // Only the latest attempt counts; mismatches from earlier, unfinished screens are
        // forgotten.
        mismatches.clear();
        // A wrong size ends the attempts at once, before a pixel is looked up, because the check
        // coordinates assume a 1024x768 screen.
        if (shot.width != 1024 || shot.height != 768) {
            mismatches.push_back("the screenshot is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
                                 ", not the whole screen");
            break;
        }
        for (const PixelCheck& check : checks) {
            std::uint32_t seen = shot.at(check.x, check.y);
            if (seen != (check.colour & 0xFFFFFF))
                mismatches.push_back(std::string(check.what) + " at (" + std::to_string(check.x) + "," +
                                     std::to_string(check.y) + "): expected " + hex(check.colour) + ", saw " +
                                     hex(seen));
        }
        // The deadline is looked at after comparing, so at least one screenshot is judged however
        // slow the ticks were.
        if (mismatches.empty() || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const std::string& mismatch : mismatches)
        failures.push_back(std::string(name) + ": " + mismatch);
    std::printf("screenshot %-14s %zu pixels checked, %zu wrong\n", name, checks.size(), mismatches.size());
}

void WindowTest::run() {
    scene::writeFiles();
    engine = std::make_unique<Engine>();
    // Set before init(), so that messages arriving while the engine starts already find it in
    // windowProc.
    runningEngine = engine.get();
    HRESULT started = engine->init(GetModuleHandleA(nullptr));
    if (FAILED(started))
        throw std::runtime_error(std::string("the engine did not start: ") + engine->getErrorText());
    buildScene();

    const std::uint32_t background = scene::backgroundColour;
    // Frame 2 of the strip: a fresh animation stepping every tick shows frames 1, 2, 3, 0...
    engine->incrementAnimations();
    // tick() never steps the animations, so the walker stays on frame 2 however many frames
    // expectScreen() has to draw.
    engine->incrementAnimations();
    // Corners are inclusive: the red square at 100 ends at 163, so it is 64 wide, and 164 must
    // show background again. In the text, the first 'A' covers 100 to 111 and the second starts at
    // 120, which leaves 8 pixels for the space. `keyHoleTo` is exclusive: the pixel before it is
    // still hole, the one at it is blue.
    expectScreen("first-frame",
                 {
                     {10, 10, background, "background"},
                     {100, 100, scene::redColour, "red square, top-left texel"},
                     {163, 163, scene::redColour, "red square, bottom-right texel"},
                     {99, 100, background, "left of the red square"},
                     {164, 163, background, "right of the red square"},
                     {100, 164, background, "below the red square"},
                     {204, 104, scene::blueColour, "keyed square"},
                     {200 + scene::keyHoleFrom, 100 + scene::keyHoleFrom, background, "keyed square's magenta hole"},
                     {200 + scene::keyHoleTo - 1, 100 + scene::keyHoleTo - 1, background, "keyed square's hole"},
                     {200 + scene::keyHoleTo, 100 + scene::keyHoleTo, scene::blueColour, "keyed square past the hole"},
                     {332, 132, scene::tintColour, "white square tinted green"},
                     {400, 100, scene::frameColours[2], "walker, frame 2, top-left"},
                     {431, 131, scene::frameColours[2], "walker, frame 2, bottom-right"},
                     {432, 116, background, "right of the walker's frame"},
                     {100, 300, scene::textColour, "first 'A', top-left"},
                     {111, 315, scene::textColour, "first 'A', bottom-right"},
                     {99, 310, scene::shadowColour, "first 'A', shadow on the left"},
                     {105, 316, scene::shadowColour, "first 'A', shadow below"},
                     {116, 307, background, "the space between the letters"},
                     {120, 300, scene::textColour, "second 'A', after the space"},
                     {131, 315, scene::textColour, "second 'A', bottom-right"},
                     {132, 308, background, "right of the text"},
                     {600, 400, scene::normalColour, "menu option, top-left"},
                     {719, 439, scene::normalColour, "menu option, bottom-right"},
                     {720, 420, background, "right of the menu option"},
                     {614, 446, scene::whiteColour, "menu caption 'A'"},
                 });

    // The pointer over the option: the move reaches the engine as a window message.
    const int pointerX = 600 + scene::optionWidth / 2;
    // The middle of the option. The checks above have it cover 600 to 719 and 400 to 439, which
    // puts the pointer at (660, 420).
    const int pointerY = 400 + scene::optionHeight / 2;
    desktop::movePointer(pointerX, pointerY, toolOutput);
    bool moved = tickUntil(
        [&] { return engine->getMouseX() == pointerX && engine->getMouseY() == pointerY; }, 5000);
    // A miss is recorded and the test carries on, so the later checks still report what they see.
    expect(moved, "the pointer's move did not reach the engine: it holds (" +
                      std::to_string(static_cast<int>(engine->getMouseX())) + "," +
                      std::to_string(static_cast<int>(engine->getMouseY())) + ")");
    // One step from frame 2, so the walker must now show frame 3.
    engine->incrementAnimations();
    expectScreen("pointer-over",
                 {
                     {pointerX, pointerY, scene::hoverColour, "menu option under the pointer"},
                     {600, 400, scene::hoverColour, "menu option under the pointer, top-left"},
                     {416, 116, scene::frameColours[3], "walker, frame 3"},
                     {105, 307, scene::textColour, "first 'A'"},
                 });

    // A real click: the press is read from the mouse buttons, then the menu gets it at the pointer.
    desktop::pressLeftButton(toolOutput);
    // The button stays down until the callback has run or the time is up. The engine's button
    // state is only read once per tick, so a shorter press could fall between two readings.
    bool called = tickUntil([&] { return !choices.chosen.empty(); }, 5000);
    desktop::releaseLeftButton(toolOutput);
    // `leftWasDown` changes only inside tick(), so the release has to be waited for with ticks as
    // well.
    bool released = tickUntil([&] { return !leftWasDown && engine->isMouseButtonUp(0); }, 5000);
    expect(called, "the click did not reach the option's callback");
    // Compared after the release, so calls repeated while the button was held would show up here.
    // The guard also keeps front() off an empty vector.
    if (called)
        expect(choices.chosen == std::vector<int>{0}, "the callback ran " + std::to_string(choices.chosen.size()) +
                                                          " times, first with index " +
                                                          std::to_string(choices.chosen.front()));
    expect(released, "the button's release was not seen");
    expect(menu->getSelectedIndex() == 0, "the clicked option is not selected");
    // The pointer still rests on the option, so this also checks that the selected image wins over
    // the hover one.
    expectScreen("after-click", {
                                    {pointerX, pointerY, scene::selectedColour, "the clicked option, selected"},
                                    {332, 132, scene::tintColour, "white square tinted green"},
                                });
    std::printf("callback calls: %zu (index %d), frames rendered: %d\n", choices.chosen.size(),
                choices.chosen.empty() ? -1 : choices.chosen.front(), frames);

    engine.reset();
    runningEngine = nullptr;
}

}  // namespace

// The window's procedure, as the game's: pointer moves go to the engine, closing ends the loop.
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        // The coordinates are signed 16-bit halves of lParam: without the cast to short, 0xFFFF
        // would arrive as 65535 instead of -1.
        if (runningEngine)
            runningEngine->setMousePosition(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    // Puts WM_QUIT in the queue, where tick() finds it and sets `windowClosed`.
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pigs-window-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` has to be a writable string and holds the
    // real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        std::printf("FAILED: cannot make a scratch folder\n");
        return EXIT_FAILURE;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path previous = std::filesystem::current_path();
    // Must come before run(), which writes the scene files and loads them by relative paths.
    std::filesystem::current_path(folder);

    WindowTest test(folder);
    std::vector<std::string> failures;
    try {
        test.run();
        failures = test.failuresSeen();
    } catch (const std::exception& error) {
        // Expectations that failed before the exception are kept, with the exception's text as the
        // last entry.
        failures = test.failuresSeen();
        failures.push_back(error.what());
    }
    // Reached with or without an exception; the scratch folder is no longer the current one when
    // it is removed below.
    std::filesystem::current_path(previous);

    if (failures.empty()) {
        // With an error code remove_all does not throw on a file it cannot delete, so a leftover
        // folder does not turn a pass into a failure.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::printf("window test passed\n");
        return EXIT_SUCCESS;
    }
    for (const std::string& failure : failures)
        std::printf("FAILED: %s\n", failure.c_str());
    // If no tool wrote a log, the stream fails to open and the loop prints nothing.
    std::ifstream tools(folder / "tools.log");
    std::string line;
    while (std::getline(tools, line))
        std::printf("  tool output: %s\n", line.c_str());
    std::printf("screenshots kept in %s\n", folder.c_str());
    return EXIT_FAILURE;
}
