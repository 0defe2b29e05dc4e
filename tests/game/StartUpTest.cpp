// Start-up: what the game holds once it stands on the title screen, the order in which it
// reads its files, and how a missing or broken file ends it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/EntryPoint.h"
#include "game/panels/Market.h"
#include "tests/harness/GameHarness.h"

namespace {

// Its tests call start() or WinMain themselves instead of leaving it to a SetUp, because a
// language, the recording of files or a broken file must be in place before start-up reads
// anything.
class StartUpTest : public GameTest {};

TEST_F(StartUpTest, EndsPausedOnTheTitleScreenWithTheStartingValues) {
    Application& game = start();
    // The global pointer is set once a start has succeeded; the failure tests below expect it to
    // be null.
    EXPECT_EQ(theApplication, &game);
    EXPECT_EQ(game.mode, modeTitle);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.cash, 400);
    EXPECT_FLOAT_EQ(game.difficulty, 1.0f);
    EXPECT_EQ(game.slopCapacity, 150);
    EXPECT_EQ(game.pendingTutorial, nullptr);
    EXPECT_EQ(game.dog, nullptr);
    EXPECT_EQ(game.bone, nullptr);
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.tipsDialog, nullptr);
    EXPECT_EQ(game.scoreCard, nullptr);
    EXPECT_EQ(game.carriedAnimal, nullptr);
    EXPECT_EQ(game.hoveredAnimal, nullptr);
    // Comparing ticks exactly works only because the test's clock doesn't run on while the files
    // load. The splash timer lies 4000 milliseconds after the starting tick, the pig timer on it.
    EXPECT_EQ(game.splashTimer, startTick + 4000);
    EXPECT_EQ(game.pigTimer, startTick);
    EXPECT_FALSE(game.buyToolbar->isVisible());
    // Both options are in the market from the beginning, but switched off.
    EXPECT_FALSE(game.market->getOption(Market::cleaverOption)->enabled);
    EXPECT_FALSE(game.market->getOption(Market::shearsOption)->enabled);
    EXPECT_EQ(game.buyToolbar->getOptionCount(), 7);
    // These sprites exist from start-up on, though no tool is in hand, so each has to be hidden or
    // it would show on the title screen. Printing the name tells which one failed, as the loop
    // checks them all with the same line.
    for (Sprite* cursor : {game.pigCursor, game.sheepCursor, game.fenceHorizontalCursor, game.fenceVerticalCursor,
                           game.slopCursor, game.grassCursor, game.axeCursor, game.shearsCursor, game.dogCursor,
                           game.ropeCursor, game.noCursor, game.highlight, game.trough})
        EXPECT_FALSE(cursor->isVisible()) << cursor->getName();
    EXPECT_EQ(game.noCursor->getLayer(), 102);
    EXPECT_TRUE(game.versionLabel->isVisible());
    EXPECT_FALSE(game.cashLabel->isVisible());
    // A few passes show that the title screen keeps running without asking to quit.
    pass(3);
    EXPECT_FALSE(quitRequested());
}

// The files a start-up reads, in the order it reads them (others may come between).
const std::vector<std::string> startUpFiles = {
    "data\\config.xml",
    "data\\en\\strings.txt",
    // Three loads of the heading font and two of the body text, each its own font.
    "fonts\\en\\heading.png", "fonts\\en\\heading.dat", "fonts\\en\\heading.idx",
    "fonts\\en\\heading.png", "fonts\\en\\heading.dat", "fonts\\en\\heading.idx",
    "fonts\\en\\bodytext.png", "fonts\\en\\bodytext.dat", "fonts\\en\\bodytext.idx",
    "fonts\\en\\bodytext.png", "fonts\\en\\bodytext.dat", "fonts\\en\\bodytext.idx",
    "fonts\\en\\heading.png", "fonts\\en\\heading.dat", "fonts\\en\\heading.idx",
    // The splash that the title shows, then the loading picture.
    "images\\titleBackground.jpg", "images\\en\\splash.png", "images\\wolf\\wolf_eyes_splash.png",
    "sprites\\wolfSplash.xml", "images\\en\\splash_publisher.jpg",
    "images\\en\\loading.png",
    "music\\tillowen.ogg",
    "images\\blackground.png", "images\\backgroundTop.png", "images\\backgroundBottom.jpg", "images\\treetops.png",
    "sounds\\rooster.wav", "sounds\\woodMutedMod.wav", "sounds\\smoothbutton.wav", "sounds\\goodmorning.ogg",
    "sounds\\buzz.wav",
    "music\\barnyard blues.ogg", "music\\farm fresh.ogg", "music\\gameover.ogg", "music\\farmfare.ogg",
    "images\\mainMenu\\en\\mainMenuPlay.png",
    "images\\toolbar\\toolbarPig.jpg", "images\\toolbar\\toolbarPigDown.jpg",
    "images\\toolbar\\toolbarMenu.png", "images\\toolbar\\toolbarSheep.jpg", "images\\toolbar\\toolbarDogDisabled.jpg",
    "images\\menuBottom.png",
    "images\\toolbar\\toolbarAxe.jpg", "images\\toolbar\\toolbarShearsDisabled.jpg",
    "images\\pig\\pig_small_left.png", "images\\sheep\\sheep_small_left.png", "images\\fenceHorizontal.png",
    "images\\fenceVertical.png", "images\\slop.png", "images\\grass.png", "images\\shears.png", "images\\cleaver.png",
    "images\\dog\\dog.png", "images\\rope.png", "images\\no.png",
    "images\\meat_anim.png", "sprites\\meat.xml", "sprites\\meat.xml",
    "images\\sweater_anim.png", "sprites\\sweater.xml",
    "images\\toolbar\\toolbarRope.jpg", "images\\toolbar\\toolbarRopeDisabled.jpg",
    "data\\levels.xml", "data\\goals.txt",
    "fonts\\en\\store.png", "fonts\\en\\store.dat", "fonts\\en\\store.idx",
    "images\\highlight.png",
};

TEST_F(StartUpTest, ReadsItsFilesInOrder) {
    // Recording has to be on before start(), or the configuration and the string table, the first
    // two entries of the list, would be missed.
    platform::testing::recordOpenedFiles(true);
    start();
    // Images are read under their lower-cased names.
    auto lower = [](std::string name) {
        // The parameter is an unsigned char because tolower is undefined for negative values other
        // than EOF, which a plain char can hold.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return name;
    };
    std::vector<std::string> opened;
    for (const std::string& file : platform::testing::openedFiles())
        opened.push_back(lower(file));
    // Goes through both lists once. Each expected file is looked for from just behind the previous
    // find, so other files in between are passed over, but an opening that came too early doesn't
    // count.
    auto next = opened.begin();
    for (const std::string& file : startUpFiles) {
        next = std::find(next, opened.end(), lower(file));
        // An ASSERT and not an EXPECT: when the file isn't found, next is end() and must not be
        // stepped past.
        ASSERT_NE(next, opened.end()) << file << " is not read, or not in its place";
        // Moves off the match, so a file listed three times, such as heading.png, needs three
        // separate openings and can't be matched by one.
        ++next;
    }
    // Asking for a loaded tune again gives the one already playing.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "music\\tillowen.ogg"), 1);
}

TEST_F(StartUpTest, ThePolishTooltipIsWrittenInTheSecondBodyFont) {
    // Has to come before start(), which reads the language and chooses the font by it.
    useLanguage("pl");
    Application& game = start();
    EXPECT_EQ(game.tooltipLabel->getFont(), game.altBodyFont);
}

TEST_F(StartUpTest, TheTooltipIsWrittenInTheHeadingFontOtherwise) {
    Application& game = start();
    EXPECT_EQ(game.tooltipLabel->getFont(), game.headingFont);
    EXPECT_EQ(game.versionLabel->getFont(), game.altBodyFont);
    // Both body fonts are loaded from the same files, so only the pointers tell them apart.
    EXPECT_NE(game.bodyFont, game.altBodyFont);
}

// One thing wrong at start-up: a file removed (content null) or replaced, or a call that fails.
struct BrokenStart {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* file;
    const char* content;
    // Each row of the table sets either this or the file, and the other is null.
    const char* failingCall;
    // The exact text of the exception. The box shows it with the support sentence added.
    const char* message;
    // Tells whether the engine object was constructed before the failure, and so which log lines
    // to expect. It is true for a window that can't be created, as the object already exists when
    // its initialisation fails.
    bool engineBuilt;
};

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as
// BrokenStart. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenStart& broken, std::ostream* out) { *out << broken.name; }

class StartUpFailureTest : public StartUpTest, public ::testing::WithParamInterface<BrokenStart> {};

// The configuration and the string table are read before the engine is built, hence false in the
// first three rows. Missing and malformed files share one message for the configuration and for
// the levels. The message for the broken image has its name in lower case, though the row names
// the file with a capital.
const BrokenStart brokenStarts[] = {
    {"missingConfiguration", "data\\config.xml", nullptr, nullptr, "Unable to load configuration file.", false},
    {"brokenConfiguration", "data\\config.xml", "<config showTips=", nullptr, "Unable to load configuration file.",
     false},
    {"missingStringTable", "data\\en\\strings.txt", nullptr, nullptr,
     "Could not open file: data\\en\\strings.txt", false},
    {"noWindow", nullptr, nullptr, "CreateWindowExA", "Cannot initialize engine: Could not create window.", true},
    {"noAudio", nullptr, nullptr, "DirectSoundCreate8", "Cannot initialize engine: Could not initialize audio.", true},
    {"missingFontWidths", "fonts\\en\\bodytext.dat", nullptr, nullptr,
     "Unable to load character size data for font fonts\\en\\bodytext.dat", true},
    {"missingFontSheet", "fonts\\en\\heading.png", nullptr, nullptr, "Unable to load font fonts\\en\\heading.png",
     true},
    {"missingImage", "images\\treetops.png", nullptr, nullptr, "Cannot create texture: images\\treetops.png", true},
    {"brokenImage", "images\\backgroundBottom.jpg", "not a picture", nullptr,
     "Cannot create texture: images\\backgroundbottom.jpg", true},
    {"missingSound", "sounds\\buzz.wav", nullptr, nullptr, "Unable to load sample: sounds\\buzz.wav", true},
    {"missingMusic", "music\\gameover.ogg", nullptr, nullptr, "Unable to create stream: music\\gameover.ogg", true},
    {"brokenAnimation", "sprites\\sweater.xml", "<", nullptr,
     "Unable to load sprite: sprites\\sweater.xml. Sprite file is probably malformed!", true},
    {"missingCursor", "images\\no.png", nullptr, nullptr, "Cannot create texture: images\\no.png", true},
    {"missingLevels", "data\\levels.xml", nullptr, nullptr,
     "Unable to load data for level! Unable to load level data.", true},
    {"brokenLevels", "data\\levels.xml", "<levels>", nullptr,
     "Unable to load data for level! Unable to load level data.", true},
};

// A start that fails shows the error in the fatal box with no game published, and the
// engine, when there was one, is gone before the box comes.
TEST_P(StartUpFailureTest, EndsInTheFatalBoxWithTheFailuresText) {
    const BrokenStart& broken = GetParam();
    // The log must be on before WinMain runs, as the order of the engine's end and the error
    // report is read from it.
    enableLog();
    // A row with content replaces the file, one without content removes it, and one without a file
    // leaves the assets as they are.
    if (broken.file && broken.content)
        writeAsset(broken.file, broken.content);
    else if (broken.file)
        removeAsset(broken.file);
    if (broken.failingCall)
        platform::testing::failCall(broken.failingCall);
    // Stays empty if WinMain returns normally, and then the comparison with the message fails too.
    std::string thrown;
    try {
        // Runs the game's real entry point. The exception still leaves it after the box has been
        // shown, so both can be checked here.
        WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
    } catch (const std::exception& error) {
        thrown = error.what();
    }
    EXPECT_EQ(thrown, broken.message);
    EXPECT_EQ(theApplication, nullptr);
    // Stops the test when no box came, since the next lines index the first one.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Error!");
    EXPECT_EQ(boxes()[0].text,
              std::string(broken.message) + " For technical support, please email " + supportAddress + ".");
    std::vector<std::string> log = logLines();
    auto destroyed = std::find(log.begin(), log.end(), "Destroying Engine");
    auto reported = std::find(log.begin(), log.end(), "EXCEPTION THROWN!!!");
    ASSERT_NE(reported, log.end());
    // Iterators into one vector compare by position, so less means logged earlier. If the engine's
    // end was not logged, destroyed is end(), which is not less than reported, and the check fails
    // as it should. For a failure before the engine, not even its construction may appear in the
    // log.
    if (broken.engineBuilt)
        EXPECT_LT(destroyed, reported);
    else
        EXPECT_EQ(std::find(log.begin(), log.end(), "Constructing Engine"), log.end());
}

INSTANTIATE_TEST_SUITE_P(Each, StartUpFailureTest, ::testing::ValuesIn(brokenStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
