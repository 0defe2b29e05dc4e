// The tips dialog: a random tip, the Show Tips box that shows and stores the setting of the
// configuration file, dragging, and closing with OK.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Logger.h"
#include "game/Settings.h"
#include "game/panels/TipsDialog.h"
#include "platform/testing.h"
#include "tests/game/TextFileFixtures.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/PanelProbe.h"

namespace {

using P = PanelProbe;

class TipsDialogTest : public PanelTest {
protected:
    ~TipsDialogTest() override { close(); }

    TipsDialog& open() {
        dialog = TipsDialog::replace(dialog, engine.get(), bodyFont(), clickSound());
        return *dialog;
    }
    void close() {
        if (dialog) {
            dialog->destroy();
            delete dialog;
            dialog = nullptr;
        }
    }
    // A press on a menu's only option, after a frame has laid it out; true when OK took it.
    bool press(Menu& menu) {
        frame();
        bool activated = false;
        return dialog->click(middleX(menu, 0), middleY(menu, 0), &activated);
    }
    bool boxTicked() { return P::showTipsMenu(*dialog).getSelectedIndex() == 0; }

    TipsDialog* dialog = nullptr;
};

TEST_F(TipsDialogTest, TipIsAnyLineOfTheTipsFile) {
    struct Case {
        std::u16string file;
        int draw;
        std::u16string tip;
    };
    const std::vector<Case> cases = {
        {u"Only tip", 32767, u"Only tip"},
        {u"First\r\nSecond\r\nThird", 0, u"First"},
        {u"First\r\nSecond\r\nThird", 16384, u"Second"},
        {u"First\r\nSecond\r\nThird", 32767, u"Third"},
        // A line break after the last tip makes one more, empty line.
        {u"First\r\nSecond\r\n", 32767, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        scratch.write("data/en/tips.txt", fixtures::utf16(c.file));
        platform::testing::scriptRandom({c.draw});
        open();
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
        EXPECT_EQ(P::tip(*dialog), c.tip);
        EXPECT_EQ(P::tipLabel(*dialog)->getX(), 326);
    }
}

TEST_F(TipsDialogTest, ShowTipsBoxShowsTheFileAndAClickStoresWhatTheBoxShows) {
    writeConfig(R"(showTips="true" logging="true" mode="quolk" language="en")");
    // The player keeps the file to themselves: it stays so through every click.
    std::filesystem::permissions("data/config.xml", std::filesystem::perms(0600));
    Settings::instance().loadConfig();

    enum class Act { open, click, fileSaysOff, fileSaysOn };
    struct Step {
        const char* name;
        Act act;
        bool ticked;
        const char* stored;
    };
    const Step steps[] = {
        {"first dialog", Act::open, true, "true"},
        {"box cleared", Act::click, false, "false"},
        {"next dialog of the run", Act::open, false, "false"},
        {"box ticked again", Act::click, true, "true"},
        {"file switched off by hand", Act::fileSaysOff, true, "false"},
        {"dialog after the hand edit", Act::open, false, "false"},
        {"file switched on by hand", Act::fileSaysOn, false, "true"},
        // The file changed under the open dialog (by hand, or by another run of the game): the
        // click stores what the box then shows, not the other value of the file.
        {"box ticked over the edit under it", Act::click, true, "true"},
        {"dialog after the second hand edit", Act::open, true, "true"},
        {"box cleared over the hand edit", Act::click, false, "false"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        switch (step.act) {
        case Act::open:
            open();
            break;
        case Act::click:
            EXPECT_FALSE(press(P::showTipsMenu(*dialog)));
            break;
        case Act::fileSaysOff:
        case Act::fileSaysOn:
            writeConfig(std::string("showTips=\"") + (step.act == Act::fileSaysOn ? "true" : "false") +
                        R"(" logging="true" mode="quolk" language="en")");
            break;
        }
        EXPECT_EQ(boxTicked(), step.ticked);
        const std::string config = scratch.read("data/config.xml");
        EXPECT_NE(config.find(std::string("showTips=\"") + step.stored + "\""), std::string::npos) << config;
        for (const char* kept : {"logging=\"true\"", "mode=\"quolk\"", "language=\"en\""})
            EXPECT_NE(config.find(kept), std::string::npos) << config;
        EXPECT_EQ(std::filesystem::status("data/config.xml").permissions(), std::filesystem::perms(0600));
    }
    // The running game keeps the setting it started with: its dialogs go on coming.
    EXPECT_TRUE(Settings::instance().getShowTips());
}

// A configuration file that cannot be read or written is logged and left as it is; the box
// then shows what the game last read from the file or stored in it, never a value not written.
// A file the player marked read-only is one that cannot be written: the box shows what it holds.
TEST_F(TipsDialogTest, ShowTipsBoxShowsWhatWasLastStoredWhenTheFileFails) {
    enum class Fault { unreadable, unwritable, readOnly };
    struct Case {
        const char* name;
        bool tipsAtStart;     // what the game read when it started
        bool clearedBefore;   // the box cleared in an earlier dialog and stored
        Fault fault;
        bool ticked;          // the box at the opening, and again after a click on it
        const char* logged;
    };
    const Case cases[] = {
        {"unwritable, nothing stored since the start", true, false, Fault::unwritable, true,
         "Unable to save configuration file."},
        {"unwritable after the box was cleared", true, true, Fault::unwritable, false,
         "Unable to save configuration file."},
        {"unreadable, nothing stored since the start", false, false, Fault::unreadable, false,
         "Unable to load configuration file."},
        {"unreadable after the box was cleared", true, true, Fault::unreadable, false,
         "Unable to load configuration file."},
        {"read-only, tips on", true, false, Fault::readOnly, true, "Unable to save configuration file."},
        {"read-only, tips off", false, false, Fault::readOnly, false, "Unable to save configuration file."},
        {"read-only after the box was cleared", true, true, Fault::readOnly, false,
         "Unable to save configuration file."},
    };
    logger.enable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("data/config.xml.new");
        writeConfig(std::string("showTips=\"") + (c.tipsAtStart ? "true" : "false") +
                    R"(" logging="false" mode="none" language="en")");
        Settings::instance().loadConfig();
        if (c.clearedBefore) {
            open();
            press(P::showTipsMenu(*dialog));
        }
        if (c.fault == Fault::unreadable)
            scratch.write("data/config.xml", R"(<config showTips="true" logging=)");
        else if (c.fault == Fault::unwritable)
            // The new file is written beside the old one; a folder in its way stops the write.
            std::filesystem::create_directories("data/config.xml.new/in-the-way");
        else
            std::filesystem::permissions("data/config.xml", std::filesystem::perms(0444));
        const std::string before = scratch.read("data/config.xml");
        std::filesystem::remove("log.txt");

        open();
        EXPECT_EQ(boxTicked(), c.ticked) << "at the opening";
        EXPECT_NO_THROW(press(P::showTipsMenu(*dialog)));
        EXPECT_EQ(boxTicked(), c.ticked) << "after a click";
        EXPECT_EQ(scratch.read("data/config.xml"), before);
        EXPECT_NE(scratch.read("log.txt").find(c.logged), std::string::npos);
        EXPECT_TRUE(press(P::okMenu(*dialog)));
        if (c.fault == Fault::readOnly) {
            EXPECT_EQ(std::filesystem::status("data/config.xml").permissions(), std::filesystem::perms(0444));
            EXPECT_FALSE(std::filesystem::exists("data/config.xml.new"));
            std::filesystem::permissions("data/config.xml", std::filesystem::perms(0644));
        }
    }
}

TEST_F(TipsDialogTest, DragMovesTheWholeDialogByThePointersMovement) {
    open();
    auto places = [&] {
        return std::to_string(dialog->getBackground()->getX()) + "," + std::to_string(dialog->getBackground()->getY()) +
               " " + std::to_string(P::tipLabel(*dialog)->getX()) + "," +
               std::to_string(P::tipLabel(*dialog)->getY()) + " " + std::to_string(P::okMenu(*dialog).getX()) + "," +
               std::to_string(P::okMenu(*dialog).getY()) + " " + std::to_string(P::showTipsMenu(*dialog).getX()) +
               "," + std::to_string(P::showTipsMenu(*dialog).getY());
    };
    EXPECT_EQ(places(), "306,394 326,414 636,503 326,518");
    dialog->startDrag(400, 450);
    dialog->drag(440, 440);
    EXPECT_EQ(places(), "346,384 366,404 676,493 366,508");
    dialog->drag(440, 440);
    EXPECT_EQ(places(), "346,384 366,404 676,493 366,508");
    dialog->drag(430, 445);
    EXPECT_EQ(places(), "336,389 356,409 666,498 356,513");
}

TEST_F(TipsDialogTest, OkClosesAndANewDialogReplacesAnOpenOne) {
    constexpr std::uint32_t okColour = 0xFF20C040;
    writeImage("images/OKButtonTutorial.png", 64, 32, okColour);
    // The frame does not clear the screen: a ground painted first stands for the pasture.
    writeImage("images/ground.png", 1024, 768, 0xFF000000);
    engine->addSprite("ground", "images\\ground.png", false, false)->setPosition(0, 0);
    platform::testing::capturePresentedFrames(true);
    auto okShown = [&] {
        frame();
        return platform::testing::presentedFrame().at(640, 507) == okColour;
    };

    open();
    open();
    EXPECT_TRUE(okShown());
    EXPECT_FALSE(press(P::showTipsMenu(*dialog)));
    EXPECT_TRUE(dialog->getBackground()->isVisible());
    EXPECT_TRUE(press(P::okMenu(*dialog)));
    EXPECT_FALSE(dialog->getBackground()->isVisible());
    close();
    // Nothing of either dialog is left on the screen.
    EXPECT_FALSE(okShown());
}

// Deleted without being closed first (as the game's objects are released), the dialog still
// takes its menus, panel and tip off the engine.
TEST_F(TipsDialogTest, ADeletedDialogLeavesNothingOnTheScreen) {
    const platform::testing::Picture before = drawn();
    open();
    frame();
    delete dialog;
    dialog = nullptr;
    EXPECT_EQ(difference(drawn(), before), "");
}

}  // namespace
