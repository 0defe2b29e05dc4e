/*
 * Drives a real Application from a test, with a fake clock, injected input and a private copy of
 * the assets and the player's folders. The constructor prepares all of that before start() creates
 * the game; the destructor takes the game down again. Time and input reach the game through
 * pass(), which stands for one turn of the main loop: the input helpers change the simulated state
 * and then make a pass, while wait() moves only the clock. The placing helpers bypass play and put
 * objects straight into the application's own lists. Once a quit message is seen, further passes
 * do nothing.
 */
#include "tests/harness/GameHarness.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Logger.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "game/EntryPoint.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/HorizontalFence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/VerticalFence.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/Tutorial.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/panels/PanelProbe.h"
#include "tests/support/GraphicsFixture.h"
#include "tests/support/contract/PlayerContract.h"

namespace testing_ = platform::testing;

GameTest::GameTest() {
    std::filesystem::copy(PIGS_ASSETS_DIR, scratch.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The registry and the saved games are the player's: each test has a player of its own.
    std::filesystem::create_directories(userDataFolder());
    std::filesystem::create_directories(userConfigFolder());
    ::setenv("XDG_DATA_HOME", userDataFolder().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", userConfigFolder().c_str(), 1);
    forgetTextures();
    // Set before the game exists, so timers it reads from the clock while starting stand at
    // startTick.
    testing_::useFakeClock(startTick);
    testing_::holdRandomSeed(seed);
}

GameTest::~GameTest() {
    if (playerContract) {
        // The known faults the contract saw and let pass while their mends are awaited.
        for (const auto& [fault, seen] : playerContract->awaitedFaults())
            std::printf("contract: awaited fault \"%s\" seen in %ld passes, first at %s\n", fault.c_str(), seen.passes,
                        seen.first.c_str());
        // Goes before the application, because it was built on a reference to it.
        playerContract.reset();
    }
    if (application) {
        theApplication = nullptr;
        application->releaseGameObjects();
        delete application;
        application = nullptr;
    }
    forgetTextures();
}

Application& GameTest::start() {
    if (application)
        throw std::logic_error("the game was started already");
    // If the constructor throws, neither pointer is assigned, so the destructor finds no game to
    // take down and startFailure() can report the message.
    application = new Application(GetModuleHandleA(nullptr));
    theApplication = application;
    if (contractKept)
        playerContract = std::make_unique<PlayerContract>(*application, userDataFolder() / "Tillowen", contractSeed);
    return *application;
}

// An empty result means the game started and is now running. Calling this on a started game
// returns the message of start()'s own logic_error.
std::string GameTest::startFailure() {
    try {
        start();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

Application& GameTest::app() {
    if (!application)
        throw std::logic_error("the game has not been started");
    return *application;
}

Engine& GameTest::engine() { return *app().engine; }

// Empties the message queue but stops at WM_QUIT, leaving later messages unread. The quit flag
// stays set, so later calls return at once.
void GameTest::pumpMessages() {
    MSG msg{};
    while (!quit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The main loop would end the process here.
            quit = true;
            exitCode = static_cast<int>(msg.wParam);
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A quit found while pumping ends the pass before the tick and before the contract's afterPass. A
// quit posted during a tick is therefore noticed only by the next pass. The bare app() call is
// there for its check: it throws if the game was never started.
void GameTest::pass(int n) {
    app();
    for (int i = 0; i < n && !quit; ++i) {
        if (playerContract)
            playerContract->beforePass();
        pumpMessages();
        if (quit)
            break;
        application->tick();
        if (playerContract)
            playerContract->afterPass(typedForPass);
        // Cleared after each full pass, so typed text is reported to the contract for one pass
        // only.
        typedForPass.clear();
    }
}

// Moves time in steps of at most 5 ms with a pass after each, so the game sees no long gap: 12 ms
// become 5, 5 and 2, three passes. Zero makes no pass.
void GameTest::advance(Tick milliseconds) {
    while (milliseconds > 0 && !quit) {
        Tick step = std::min<Tick>(5, milliseconds);
        testing_::advanceClock(step);
        milliseconds -= step;
        pass();
    }
}

// Makes no pass, so the next one sees the whole time at once, like a late frame.
void GameTest::wait(Tick milliseconds) { testing_::advanceClock(milliseconds); }

void GameTest::moveTo(int x, int y) {
    testing_::injectMouseMove(x, y);
    pass();
}

void GameTest::press() {
    leftDown = true;
    // Both buttons are sent each time, so a right button that is held stays held.
    testing_::setMouseButtons(leftDown, rightDown);
    pass();
}

void GameTest::release() {
    leftDown = false;
    testing_::setMouseButtons(leftDown, rightDown);
    pass();
}

// Takes three passes, so the game sees the pointer arrive, the button go down and the button come
// up in separate ticks.
void GameTest::click(int x, int y) {
    moveTo(x, y);
    press();
    release();
}

void GameTest::rightPress() {
    rightDown = true;
    testing_::setMouseButtons(leftDown, rightDown);
    pass();
}

void GameTest::rightRelease() {
    rightDown = false;
    testing_::setMouseButtons(leftDown, rightDown);
    pass();
}

void GameTest::type(const std::string& utf8) {
    testing_::injectText(utf8);
    typedForPass += utf8;
    pass();
}

void GameTest::escape() {
    testing_::injectEscapeKey();
    typedForPass += '\x1b';
    pass();
}

// Turns a started game, whatever it shows, into a running level on an empty pasture. It makes no
// pass itself, so the test's first pass is the first to see the new state. Pointers to deleted
// objects are set to null, since the application goes on using these fields.
void GameTest::startPlaying() {
    Application& a = app();
    Engine& e = engine();
    if (a.mainMenu) {
        e.deleteMenu("mainMenu");
        a.mainMenu = nullptr;
    }
    if (a.difficultyMenu) {
        e.deleteMenu("difficulty");
        a.difficultyMenu = nullptr;
    }
    for (Sprite** picture :
         {&a.wolfEyes, &a.titleSplash, &a.titleBackground, &a.splashPicture, &a.titleImage, &a.overlay}) {
        if (*picture) {
            e.deleteSprite(*picture);
            *picture = nullptr;
        }
    }
    a.developerSplashShown = true;
    if (a.versionLabel)
        a.versionLabel->hide();
    if (a.messageLabel)
        a.messageLabel->hide();
    if (a.titleMusic)
        a.titleMusic->stop();

    // Dropped first, as both may point at an animal deleted just below.
    a.hoveredAnimal = nullptr;
    a.carriedAnimal = nullptr;
    for (Pig* pig : a.pigs)
        delete pig;
    a.pigs.clear();
    for (Sheep* sheep : a.sheep)
        delete sheep;
    a.sheep.clear();
    for (Wolf* wolf : a.wolves)
        delete wolf;
    a.wolves.clear();
    delete a.dog;
    a.dog = nullptr;
    if (a.bone) {
        e.deleteCursor(a.bone);
        a.bone = nullptr;
    }
    for (Fence* fence : a.fences) {
        fence->remove();
        delete fence;
    }
    a.fences.clear();
    // Mud belongs to the engine, which made it through addSprite, so it is deleted there; the
    // animals and fences are plain objects deleted directly.
    for (Sprite* mud : a.mudPuddles)
        e.deleteSprite(mud);
    a.mudPuddles.clear();
    a.trough->hide();
    a.slopLeft = 0;
    a.wolfChance = 0.0;
    // No clock second opens the corral: seconds left never go below zero.
    a.corral->setThreshold(-1);

    a.buyToolbar->show();
    a.buyToolbar->deselect();
    a.market->show();
    a.market->deselect();
    a.hud->setTimed(false);
    a.hud->show();
    a.cashLabel->show();
    a.refreshCash();
    a.paused = false;
    a.noGameInProgress = false;
    a.mode = modePointer;
    a.resetTimers();
    a.hud->setNextSecond(GetTickCount() + 1000);
    a.levelClock = LevelClock::running;
}

void GameTest::selectTool(int mode) { app().takeTool(mode); }

void GameTest::clickAnimal(Animal* animal) {
    ASSERT_NE(animal, nullptr);
    moveTo(animal->getSprite()->getX() + 3, animal->getSprite()->getY() + 3);
    // Where animals overlap, another may be under the pointer; the press must not go to it. A
    // failed ASSERT leaves only this helper, so the calling test runs on without the click.
    ASSERT_EQ(app().hoveredAnimal, animal);
    press();
    release();
}

// The pig belongs to the application's list from here on, and startPlaying() deletes what it finds
// there, so the test must not delete the returned pointer. The same holds for sheep, wolves and
// fences.
Pig* GameTest::placePig(int x, int y) {
    Pig* pig = new Pig(&engine());
    pig->setPosition(static_cast<float>(x), static_cast<float>(y));
    app().pigs.push_back(pig);
    return pig;
}

Sheep* GameTest::placeSheep(int x, int y) {
    Sheep* sheep = new Sheep(&engine());
    sheep->setPosition(static_cast<float>(x), static_cast<float>(y));
    app().sheep.push_back(sheep);
    return sheep;
}

Wolf* GameTest::placeWolf(int x, int y) {
    Wolf* wolf = new Wolf(&engine());
    wolf->setPosition(static_cast<float>(x), static_cast<float>(y));
    app().wolves.push_back(wolf);
    return wolf;
}

Dog* GameTest::placeDog(int x, int y) {
    Application& a = app();
    Dog* dog = new Dog(&engine());
    dog->setPosition(static_cast<float>(x), static_cast<float>(y));
    a.dog = dog;
    if (!a.bone)
        a.bone = engine().addCursor("Bone", "images\\dog\\bone.png");
    a.bone->setPosition(x + 60, y);
    a.bone->setLayer(20);
    return dog;
}

Fence* GameTest::placeFence(int x, int y, bool vertical, bool metal) {
    Fence* fence = vertical ? static_cast<Fence*>(new VerticalFence(&engine(), x, y, metal))
                            : static_cast<Fence*>(new HorizontalFence(&engine(), x, y, metal));
    // Here x and y mean the centre: a fence 40 wide and 10 high placed at (100, 50) gets its
    // corner at (80, 45). The animals and mud take their position as given.
    fence->setPosition(x - fence->getWidth() / 2, y - fence->getHeight() / 2);
    app().fences.push_back(fence);
    return fence;
}

Sprite* GameTest::placeMud(int x, int y, const char* image) {
    Sprite* mud = engine().addSprite("mud", image, true, false);
    mud->setPosition(x, y);
    mud->setLayer(1);
    app().mudPuddles.push_back(mud);
    return mud;
}

// Brings back the trough that startPlaying() only hid, centred on x and y.
void GameTest::fillTrough(int x, int y, int slop) {
    Sprite* trough = app().trough;
    trough->setPosition(x - trough->getWidth() / 2, y - trough->getHeight() / 2);
    trough->show();
    app().slopLeft = slop;
}

// Works from the option's normal image: one at (100, 40) measuring 80 by 20 gives (140, 50). An
// unknown index or an option without that image throws.
std::pair<int, int> GameTest::optionCentre(const Menu* menu, int index) {
    const MenuOption* option = menu->getOption(index);
    if (!option || !option->normalImage)
        throw std::logic_error("the menu has no such option");
    const Sprite& image = *option->normalImage;
    return {image.getX() + image.getWidth() / 2, image.getY() + image.getHeight() / 2};
}

void GameTest::clickOption(const Menu* menu, int index) {
    pass();
    // Read after the pass above, so a move of the menu during that pass is taken into account.
    auto [x, y] = optionCentre(menu, index);
    click(x, y);
}

// Jumps to the last step unless the tutorial is there already, then presses OK. The tutorial must
// still exist afterwards, in state 0; untilHandedOver() waits for it to go.
void GameTest::tutorialsLastOk() {
    constexpr int lastStep = 26;
    ASSERT_NE(app().tutorial, nullptr);
    if (app().tutorial->getState() != lastStep)
        app().tutorial->setState(lastStep);
    clickOption(&PanelProbe::okMenu(*app().tutorial), 0);
    ASSERT_NE(app().tutorial, nullptr);
    ASSERT_EQ(app().tutorial->getState(), 0);
}

// Gives the tutorial up to 300 * 5 = 1500 ms of game time and stops as soon as it is gone.
void GameTest::untilHandedOver() {
    for (int step = 0; step < 300 && app().tutorial; ++step)
        advance(5);
    ASSERT_EQ(app().tutorial, nullptr) << "the tutorial handed no game over";
}

// Compares texture identity, not pixels: the probe loads the same image and must end up with the
// very texture the sprite holds.
bool GameTest::shows(const Sprite* sprite, const char* image) {
    Sprite probe("probe", engine().getGraphics(), image, false);
    return sprite->getTexture() == probe.getTexture();
}

// Makes a pass of its own to get a picture, so the game moves on by one tick.
platform::testing::Picture GameTest::frame() {
    testing_::capturePresentedFrames(true);
    pass();
    testing_::capturePresentedFrames(false);
    return testing_::presentedFrame();
}

const std::vector<platform::testing::MessageBoxRecord>& GameTest::boxes() { return testing_::messageBoxes(); }

// Written in binary mode so that UTF-16 bytes arrive unchanged; an existing file is replaced.
void GameTest::writeAsset(const std::string& gamePath, const std::string& content) {
    std::filesystem::path file = resolvePath(gamePath);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

void GameTest::writeConfig(bool showTips, const std::string& language, const std::string& mode) {
    writeAsset("data\\config.xml", std::string("<config showTips=\"") + (showTips ? "true" : "false") +
                                        "\" logging=\"false\" mode=\"" + mode + "\" language=\"" + language + "\" />");
}

// The folders are collected first, because adding directories during a recursive walk leaves it
// open whether the walk visits them. The copy throws on files that exist already, so the code must
// be new to the assets and cannot be "en".
void GameTest::useLanguage(const std::string& code) {
    std::vector<std::filesystem::path> english;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path()))
        if (entry.is_directory() && entry.path().filename() == "en")
            english.push_back(entry.path());
    for (const auto& folder : english)
        std::filesystem::copy(folder, folder.parent_path() / code, std::filesystem::copy_options::recursive);
    writeConfig(false, code);
}

// Removing a file that is not there is no error.
void GameTest::removeAsset(const std::string& gamePath) { std::filesystem::remove(resolvePath(gamePath)); }

// Each value becomes a file of four bytes, lowest first on any host: level 300 is 0x12C and is
// written as 2C 01 00 00.
void GameTest::writeSavedGame(std::int32_t level, float difficulty, std::int32_t cash) const {
    const std::filesystem::path folder = userDataFolder() / "Tillowen";
    std::filesystem::create_directories(folder);
    auto write = [&folder](const char* file, std::uint32_t bits) {
        const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                               static_cast<char>(bits >> 24)};
        std::ofstream(folder / file, std::ios::binary | std::ios::trunc).write(bytes, sizeof bytes);
    };
    write("level.sav", static_cast<std::uint32_t>(level));
    // Keeps the float's bit pattern, 1.0f being 0x3F800000; a static_cast would store the rounded
    // number instead.
    write("diff.sav", std::bit_cast<std::uint32_t>(difficulty));
    write("money.sav", static_cast<std::uint32_t>(cash));
}

void GameTest::keepContract(unsigned int runSeed) {
    if (application)
        throw std::logic_error("the contract is kept from the game's start");
    contractKept = true;
    contractSeed = runSeed;
}

void GameTest::enableLog() { logger.enable(); }

// Cuts each line after its first ": ", so "a: b: c" gives "b: c"; a line without one is kept
// whole. A final newline adds no empty entry, but an empty line in between does.
std::vector<std::string> GameTest::logLines() const {
    std::vector<std::string> lines;
    std::string content = scratch.read("log.txt");
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        std::size_t text = line.find(": ");
        lines.push_back(text == std::string::npos ? line : line.substr(text + 2));
        start = end + 1;
    }
    return lines;
}
