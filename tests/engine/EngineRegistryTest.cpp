// What the engine keeps: sounds found by name, menus deleted newest first, deletions of
// things it does not hold, fonts that fail to load, and what its end frees.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BitmapFont.h"
#include "engine/HotSpot.h"
#include "engine/Menu.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/Stream.h"
#include "engine/TextSprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/FontFixtures.h"

namespace {

// What was destroyed, in order.
std::vector<std::string> destroyed;

// Tells the tests when the engine frees a sprite. The derived destructor runs before the base one,
// so getName() can still be read when the name is copied into the list.
struct TrackedSprite : Sprite {
    TrackedSprite(const char* name, Graphics* graphics) : Sprite(name, graphics, "images\\pig.png", false) {}
    ~TrackedSprite() override { destroyed.push_back(getName()); }
};

// A hot spot that records its tag, not its name, when destroyed. Two spots may share a name, and
// the tag is then the only way to tell which one went. The drawing and key handlers do nothing
// because these tests only look at ownership.
struct TrackedHotSpot : HotSpot {
    // Inside the initializer list std::move(tag) means the parameter, which hides the member of
    // the same name.
    TrackedHotSpot(const char* name, std::string tag) : HotSpot(name), tag(std::move(tag)) {}
    ~TrackedHotSpot() override { destroyed.push_back(tag); }
    void draw(int, int) override {}
    void collectForRender(int, int, std::list<Sprite*>&, std::list<TextSprite*>&) override {}
    void onKey(int) override {}
    std::string tag;
};

class EngineRegistryTest : public EngineTest {
protected:
    // The destroyed list outlives a single test, and objects freed while one test winds down still
    // add to it, so each test has to start by emptying it. The images and sounds are written here
    // so that a test body can load them as soon as the engine is started.
    EngineRegistryTest() {
        destroyed.clear();
        writeImage("images\\pig.png", 10, 10, 0xFFFFFFFF);
        writeImage("images\\back.png", 10, 10, 0xFF000000);
        platform::testing::writeWaveFile("sounds\\moo.wav", 44100, 1, std::vector<std::int16_t>(100, 1000));
        platform::testing::writeWaveFile("sounds\\baa.wav", 44100, 1, std::vector<std::int16_t>(100, 1000));
    }
};

TEST_F(EngineRegistryTest, SoundsAreFoundByNameNotByFile) {
    start();
    Sample* moo = engine->addSample("sounds\\moo.wav", "cow", false);
    // Neither the other file nor the other flag matters once "cow" is listed: the same pointer
    // comes back.
    EXPECT_EQ(engine->addSample("sounds\\baa.wav", "cow", true), moo) << "the first file under the name";
    Sample* again = engine->addSample("sounds\\moo.wav", "calf", false);
    EXPECT_NE(again, moo) << "one file under two names is two sounds";
    Stream* tune = engine->addStream("sounds\\moo.wav", "tune", true);
    EXPECT_EQ(engine->addStream("sounds\\baa.wav", "tune", false), tune);
    // Three sample lines for two sounds: the call that finds an existing name logs as well. The
    // word "filename" is literal text in the log, not a path.
    EXPECT_EQ(newLogLines(), "Adding sample filename\nAdding sample filename\nAdding sample filename\n"
                             "Adding stream filename\nAdding stream filename\n");

    // Once deleted, the name loads its file anew: a file gone by then is an error.
    engine->deleteSample(moo);
    EXPECT_EQ(newLogLines(), "");
    // Without this removal, a stale "cow" entry and a fresh load would both return quietly. With
    // the file gone, only a call that really tries to load can throw.
    std::filesystem::remove("sounds/baa.wav");
    try {
        engine->addSample("sounds\\baa.wav", "cow", false);
        ADD_FAILURE() << "the deleted sample was still listed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to load sample: sounds\\baa.wav");
    }
}

TEST_F(EngineRegistryTest, NewestMenuOfANameIsDeletedFirst) {
    start();
    engine->addHotSpot(new TrackedHotSpot("barn", "older barn"));
    engine->addHotSpot(new TrackedHotSpot("barn", "newer barn"));
    // Differs from the others only in its capital letter and must survive all three deletions,
    // which shows that names are matched by case.
    engine->addHotSpot(new TrackedHotSpot("Barn", "capital barn"));
    newLogLines();
    engine->deleteMenu("barn");
    EXPECT_EQ(destroyed, std::vector<std::string>{"newer barn"});
    engine->deleteMenu("barn");
    // By now no "barn" is left. The call destroys nothing, yet it still writes its line, hence
    // three log lines against two destroyed spots.
    engine->deleteMenu("barn");
    EXPECT_EQ(destroyed, (std::vector<std::string>{"newer barn", "older barn"}));
    EXPECT_EQ(newLogLines(), "Deleting menu: barn\nDeleting menu: barn\nDeleting menu: barn\n");
}

TEST_F(EngineRegistryTest, DeletingWhatIsNotListedThereOnlyLogs) {
    start();
    Sprite* cursor = engine->addCursor("hand", "images\\pig.png");
    Sprite* pig = engine->addCreatedSprite(new TrackedSprite("pig", engine->getGraphics()));
    HotSpot* listed = new TrackedHotSpot("barn", "barn");
    engine->addHotSpot(listed);
    // Lives on the stack, as do the label and sample below, so the engine must not delete it when
    // handed its address. It is destroyed after the last check, so "shed" is not among the names
    // compared.
    TrackedHotSpot loose("shed", "shed");
    std::u16string words = u"moo";
    TextSprite* label = engine->addTextSprite(&words, nullptr, 0, 0, 0xFFFFFFFF, 100);
    TextSprite looseLabel(&words, nullptr, 0, 0, 0xFFFFFFFF, 100);
    Sample looseSample("sounds\\moo.wav", "moo", false);
    newLogLines();

    // Each call passes an object the matching list does not hold: a cursor to the sprites, a
    // sprite to the cursors, then three objects that were never added.
    engine->deleteSprite(cursor);
    engine->deleteCursor(pig);
    engine->deleteHotSpot(&loose);
    engine->deleteTextSprite(&looseLabel);
    engine->deleteSample(&looseSample);
    EXPECT_TRUE(destroyed.empty());
    // Five calls give four lines, since deleting a sample logs nothing. The text sprite's line
    // ends in a space because no name follows it.
    EXPECT_EQ(newLogLines(), "Deleting Sprite hand\nDeleting Cursor pig\nDeleting HotSpot shed\nDeleting TextSprite \n");
    EXPECT_STREQ(cursor->getName(), "hand");

    // Where they are listed they go, and a label's text stays its owner's.
    engine->deleteSprite(pig);
    engine->deleteHotSpot(listed);
    engine->deleteTextSprite(label);
    engine->deleteCursor(cursor);
    // Four things were deleted, but only the tracked types report it, so the label and the cursor
    // do not appear here.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"pig", "barn"}));
    EXPECT_EQ(words, u"moo");
    EXPECT_EQ(newLogLines(), "Deleting Sprite pig\nDeleting HotSpot barn\nDeleting TextSprite \nDeleting Cursor hand\n");
}

TEST_F(EngineRegistryTest, AdditionsAreLoggedBeforeTheyAreBuilt) {
    start();
    // Sixteen rows of sixteen cells make a sheet of 256 glyphs, 160 by 160 pixels.
    fonts::writeSheet("fonts\\small.png", 16, fonts::usualWidths());
    scratch.write("fonts/small.dat", fonts::bytesOf(fonts::usualWidths()));
    std::u16string words = u"moo";
    engine->addSprite("pig", "images\\pig.png", false, false);
    engine->addCreatedSprite(new TrackedSprite("piglet", engine->getGraphics()));
    // The engine does not free cursors at its end, so this one is handed to the fixture's list
    // instead.
    cursorsToFree.push_back(engine->addCursor("hand", "images\\pig.png"));
    EXPECT_EQ(cursorsToFree.back()->getLayer(), 100);
    engine->addSample("sounds\\moo.wav", "moo", false);
    engine->addStream("sounds\\moo.wav", "moo", false);
    EXPECT_TRUE(engine->addTextSprite(&words, nullptr, 0, 0, 0xFFFFFFFF, 100)->isVisible());
    engine->addHotSpot(new TrackedHotSpot("shed", "shed"));
    EXPECT_NE(engine->addFont("fonts\\small.png", "fonts\\small.dat", "fonts\\small.idx"), nullptr);
    engine->addMenu("shop", "images\\back.png", "images\\back.png", nullptr);
    EXPECT_THROW(engine->addSprite("ghost", "images\\ghost.png", false, false), std::runtime_error);
    EXPECT_THROW(engine->addCursor("ghost", "images\\ghost.png"), std::runtime_error);
    EXPECT_THROW(engine->addMenu("ghost", "images\\ghost.png", "images\\back.png", nullptr), std::runtime_error);
    // A menu that is built logs two lines, its own and "Adding HotSpot."; the one that fails stops
    // after the first. The three ghost lines are there although their calls threw, which proves
    // the logging comes first. Reading the log here also uses up those lines, so the search for
    // "ghost" below sees only what rendering wrote.
    EXPECT_EQ(newLogLines(),
              "Adding Sprite pig\nAdding an already created sprite.\nAdding cursor textureName\n"
              "Adding sample filename\nAdding stream filename\nAdding text sprite: \nAdding HotSpot.\n"
              "Adding Font:fonts\\small.png\nAdding Menu name\nAdding HotSpot.\n"
              "Adding Sprite ghost\nAdding cursor textureName\nAdding Menu name\n");

    // What failed to build is not drawn.
    ASSERT_EQ(engine->render(0), S_OK);
    std::string frame = newLogLines();
    EXPECT_EQ(frame.find("ghost"), std::string::npos);
    // Guards the check above: a render that logged no names at all would also contain no "ghost".
    EXPECT_NE(frame.find("Name:piglet"), std::string::npos);
}

TEST_F(EngineRegistryTest, FontThatCannotBeLoadedNamesTheFileAndIsNotKept) {
    start();
    fonts::writeSheet("fonts\\small.png", 16, fonts::usualWidths());
    std::string widths = fonts::bytesOf(fonts::usualWidths());
    scratch.write("fonts/small.dat", widths);
    scratch.write("fonts/short.dat", widths.substr(0, 511));
    // Each case has exactly one bad file, so the error text can be traced to it: a missing sheet,
    // a width table cut to at most 511 bytes, and a missing width table.
    struct Case {
        const char* png;
        const char* dat;
        const char* errorText;
    } cases[] = {
        {"fonts\\missing.png", "fonts\\small.dat", "Unable to load font fonts\\missing.png"},
        {"fonts\\small.png", "fonts\\short.dat", "Unable to load character size data for font fonts\\short.dat"},
        {"fonts\\small.png", "fonts\\missing.dat", "Unable to load character size data for font fonts\\missing.dat"},
    };
    for (const Case& c : cases) {
        // Cleared before each call so that text left by the previous case cannot be mistaken for
        // this one's.
        engine->setErrorText("");
        EXPECT_EQ(engine->addFont(c.png, c.dat, "fonts\\small.idx"), nullptr) << c.errorText;
        EXPECT_STREQ(engine->getErrorText(), c.errorText);
        // The log names the sheet even when the width table is at fault; only the error text names
        // the file that failed.
        EXPECT_EQ(newLogLines(), std::string("Adding Font:") + c.png + "\n");
    }
    engine->setErrorText("");
    // The same sheet that failed twice above now loads, so a failed attempt leaves nothing behind
    // that blocks a later one. This test writes no index file itself, and a font is still
    // expected.
    EXPECT_NE(engine->addFont("fonts\\small.png", "fonts\\small.dat", "fonts\\small.idx"), nullptr);
    EXPECT_STREQ(engine->getErrorText(), "");
}

TEST_F(EngineRegistryTest, DestroyingTheEngineFreesAllButTheCursors) {
    start();
    fonts::writeSheet("fonts\\small.png", 16, fonts::usualWidths());
    scratch.write("fonts/small.dat", fonts::bytesOf(fonts::usualWidths()));
    std::u16string words = u"moo";
    engine->addHotSpot(new TrackedHotSpot("shed", "shed"));
    engine->addMenu("shop", "images\\back.png", "images\\back.png", nullptr);
    engine->addCreatedSprite(new TrackedSprite("piglet", engine->getGraphics()));
    engine->addSprite("pig", "images\\pig.png", false, false);
    Sprite* cursor = engine->addCursor("hand", "images\\pig.png");
    engine->addSample("sounds\\moo.wav", "moo", false);
    // Left playing on purpose, so that the engine is ended with a stream in use.
    engine->addStream("sounds\\moo.wav", "moo", true)->play(true);
    BitmapFont* font = engine->addFont("fonts\\small.png", "fonts\\small.dat", "fonts\\small.idx");
    engine->addTextSprite(&words, font, 0, 0, 0xFFFFFFFF, 100);
    newLogLines();

    engine.reset();
    // The comparison is ordered: the hot spot has to go before the sprite. The menu, the plain
    // sprite and the label are not tracked and so leave no entry.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"shed", "piglet"}));
    // Only one line: what is freed along with the engine does not log the "Deleting" lines that
    // the delete calls write.
    EXPECT_EQ(newLogLines(), "Destroying Engine\n");
    EXPECT_EQ(words, u"moo");
    // The cursor is the game's to let go of.
    EXPECT_STREQ(cursor->getName(), "hand");
    // Deleted by hand, so it must not be put in cursorsToFree as well, or it would be freed twice.
    delete cursor;
}

}  // namespace
