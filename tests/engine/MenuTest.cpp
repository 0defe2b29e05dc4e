// Menus: where their options go, which look each option shows, what a press or a key does,
// and callbacks that may tear the menu down.
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BitmapFont.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "platform/bass.h"
#include "platform/testing.h"
#include "tests/engine/FontFixtures.h"
#include "tests/support/GraphicsFixture.h"

namespace {

// The Windows virtual key codes of the arrow keys, as onKey receives them.
constexpr int keyLeft = 37, keyUp = 38, keyRight = 39, keyDown = 40;
constexpr DWORD red = 0xFFFF0000;
constexpr DWORD white = 0xFFFFFFFF;

// Records the options a game object was called back for.
struct Recorder {
    // Keeps order and repeats, so a test sees a missing, doubled or misplaced call.
    std::vector<int> calls;
    void onOption(int index) { calls.push_back(index); }
};

// The images of a button: normal, hover, pressed and disabled, all 80 by 40.
struct ButtonFiles {
    // Defaults that a test can override one at a time, such as {.hover = "images\\tallHover.png"}.
    // A null path means the option has no such look.
    const char* normal = "images\\button.png";
    const char* hover = "images\\buttonHover.png";
    const char* selected = "images\\buttonDown.png";
    const char* disabled = "images\\buttonOff.png";
};

// Fixture that writes the image files and binds one callback to the recorder. The menu backgrounds
// are 70 by 30, unlike the 80 by 40 buttons.
class MenuTest : public HeadlessGraphicsTest {
protected:
    MenuTest() : callback(&recorder, &Recorder::onOption) {
        writeSolidPng("images/button.png", 80, 40, red);
        writeSolidPng("images/buttonHover.png", 80, 40, 0xFF00FF00);
        writeSolidPng("images/buttonDown.png", 80, 40, 0xFF0000FF);
        writeSolidPng("images/buttonOff.png", 80, 40, 0xFF808080);
        writeSolidPng("images/tallHover.png", 80, 60, 0xFF00FF00);
        writeSolidPng("images/menuBack.png", 70, 30, 0xFF202020);
        writeSolidPng("images/menuBackSelected.png", 70, 30, 0xFF404040);
    }

    std::unique_ptr<Menu> makeMenu(bool horizontal = false, Sample* sound = nullptr) {
        return std::make_unique<Menu>("test menu", &graphics, "images\\menuBack.png",
                                      "images\\menuBackSelected.png", horizontal, sound);
    }

    // The options get an empty caption and so no text sprite, which lets these tests run without a
    // font.
    static void addButtons(Menu& menu, int count, MenuCallback* binding, ButtonFiles files = {}) {
        for (int i = 0; i < count; ++i)
            menu.addOption(u"", binding, files.normal, files.hover, files.selected, files.disabled, nullptr, white);
    }

    // The images the menu hands to a frame, in the frame's order.
    static std::list<Sprite*> collect(Menu& menu, int mouseX = -100, int mouseY = -100) {
        std::list<Sprite*> images;
        std::list<TextSprite*> texts;
        menu.collectForRender(mouseX, mouseY, images, texts);
        return images;
    }

    static std::string positionOf(const Sprite* sprite) {
        return std::to_string(sprite->getX()) + "," + std::to_string(sprite->getY());
    }

    // Declared before callback, which is constructed with its address.
    Recorder recorder;
    BoundMenuCallback<Recorder> callback;
};

TEST_F(MenuTest, OptionsFollowEachOtherInAColumnOrARow) {
    struct Case {
        bool horizontal;
        int spacing;
        std::vector<std::string> positions;
    };
    // The step is the option's size along the menu plus the spacing. A column with spacing 10 goes
    // 200, 200 + 40 + 10 = 250, 300; a row with 5 goes 100, 100 + 80 + 5 = 185, 270.
    const Case cases[] = {
        {false, 10, {"100,200", "100,250", "100,300"}},
        {false, 0, {"100,200", "100,240", "100,280"}},
        {true, 5, {"100,200", "185,200", "270,200"}},
    };
    for (const Case& c : cases) {
        // The second position differs in each case, so it is enough to name the one that failed.
        SCOPED_TRACE(c.positions[1]);
        auto menu = makeMenu(c.horizontal);
        addButtons(*menu, 3, &callback);
        menu->setPosition(100, 200);
        menu->setSpacing(c.spacing);
        // setPosition and setSpacing only store their values; the sprites move here.
        collect(*menu);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(positionOf(menu->getOption(i)->normalImage.get()), c.positions[i]);
    }
}

TEST_F(MenuTest, ACaptionSitsInsideItsButtonAndTheFrameGetsItsLooksInReverse) {
    auto menu = makeMenu();
    menu->addOption(u"Play", &callback, "images\\button.png", nullptr, nullptr, nullptr, nullptr, white);
    menu->addOption(u"Quit", &callback, "images\\button.png", nullptr, nullptr, nullptr, nullptr, white);
    menu->addOption(u"", &callback, "images\\button.png", nullptr, nullptr, nullptr, nullptr, white);
    menu->setPosition(100, 200);
    menu->setSpacing(10);
    std::list<Sprite*> images;
    std::list<TextSprite*> texts = {nullptr};  // the frame's lists already hold the older menus' looks
    menu->collectForRender(-1, -1, images, texts);

    EXPECT_EQ(menu->getOption(2)->textSprite, nullptr);
    TextSprite* quit = menu->getOption(1)->textSprite.get();
    // Option 1 starts at y 200 + 40 + 10 = 250. Its caption lies 14 to the right of the option's
    // left edge and 46 below its top: 114 and 296.
    EXPECT_EQ(quit->getX(), 114);
    EXPECT_EQ(quit->getY(), 296);
    // Each look goes to the front, so the first option is drawn last, over the others.
    EXPECT_EQ(images, (std::list<Sprite*>{menu->getOption(2)->normalImage.get(), menu->getOption(1)->normalImage.get(),
                                          menu->getOption(0)->normalImage.get()}));
    // The entry that was there before ends up last. A menu may only add in front of the lists it
    // is given and must not clear them.
    EXPECT_EQ(texts, (std::list<TextSprite*>{quit, menu->getOption(0)->textSprite.get(), nullptr}));
}

TEST_F(MenuTest, AHiddenOptionTakesNoRoomAndATallerLookPushesTheRestDown) {
    auto menu = makeMenu();
    addButtons(*menu, 3, &callback, {.hover = "images\\tallHover.png"});
    menu->setPosition(100, 200);
    collect(*menu);
    // The options stood at y 200, 240 and 280. With the middle one hidden the last moves up to
    // 240, while the hidden one keeps its old place, so both report the same position.
    menu->hideOption(1);
    EXPECT_EQ(collect(*menu).size(), 2u);
    EXPECT_EQ(positionOf(menu->getOption(2)->normalImage.get()), "100,240");
    EXPECT_EQ(positionOf(menu->getOption(1)->normalImage.get()), "100,240");  // where it was last shown

    menu->setOptionVisible(1, true);
    // The step comes from the look being shown, not from the normal one: option 1 now starts at
    // 200 + 60 = 260.
    collect(*menu, 110, 210);  // over option 0, whose hover look is 60 high
    EXPECT_EQ(positionOf(menu->getOption(1)->normalImage.get()), "100,260");
}

TEST_F(MenuTest, EachOptionShowsTheLookOfItsState) {
    auto menu = makeMenu();
    // All four on top of each other, under the pointer.
    addButtons(*menu, 5, &callback);
    menu->addOption(u"", &callback, nullptr, nullptr, nullptr, "images\\buttonOff.png", nullptr, white);
    // Cancels the height of 40, so each button is placed on top of the one before.
    menu->setSpacing(-40);
    menu->setSelected(0);
    menu->disableOption(1);
    auto images = collect(*menu, 10, 10);
    // Looks are added at the front, so the list is turned round to make shown[i] belong to option
    // i.
    std::vector<Sprite*> shown(images.rbegin(), images.rend());

    EXPECT_EQ(shown[0], menu->getOption(0)->selectedImage.get());
    EXPECT_EQ(shown[1], menu->getOption(1)->disabledImage.get());
    // The selected and the disabled option leave the hover look to the next one under the pointer.
    EXPECT_EQ(shown[2], menu->getOption(2)->hoverImage.get());
    // Only one option may show its hover look in a frame. Options 3 and 4 lie under the pointer as
    // well but stay normal.
    EXPECT_EQ(shown[3], menu->getOption(3)->normalImage.get());
    EXPECT_EQ(shown[4], menu->getOption(4)->normalImage.get());
    // Without a normal look an option shows the menu's background.
    EXPECT_STREQ(shown[5]->getName(), "Menu Background");
    EXPECT_EQ(positionOf(shown[5]), "0,0");

    // A selected option without a selected look shows the menu's selected background.
    menu->setSelected(5);
    images = collect(*menu, 10, 10);
    // The front of the list is the last option, number 5.
    EXPECT_STREQ(images.front()->getName(), "Menu Background Selected");
}

// The missing look is noticed only when the option is to be shown, not when it is disabled. Both
// ways of showing it, collecting and drawing, throw.
TEST_F(MenuTest, ADisabledOptionWithoutADisabledLookCannotBeShown) {
    auto menu = makeMenu();
    menu->addOption(u"", &callback, "images\\button.png", nullptr, nullptr, nullptr, nullptr, white);
    menu->disableOption(0);
    try {
        collect(*menu);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Option has been disabled but has no corresponding image!");
    }
    EXPECT_THROW(menu->draw(0, 0), std::runtime_error);
    // A hidden option is passed over before a look is chosen for it, so the menu can be shown
    // again.
    menu->hideOption(0);
    EXPECT_TRUE(collect(*menu).empty());
}

// One press and what must come of it. In the index fields -1 stands for none: nothing selected,
// nothing disabled, no restriction.
struct ClickCase {
    const char* name;
    int selected;
    // When set, pressing the selected option also calls back while letting go of it. Otherwise the
    // release is silent.
    bool activateOnReclick;
    int disabled;
    // Limits the press to this option, or to this one and orIndex. An option outside the limit is
    // treated as a miss even if the point is on it.
    int onlyIndex;
    int orIndex;
    int x, y;
    // True only when the press selected an option. Letting go of the selected one returns false
    // and is told through activated instead, so callers need both to tell it from a miss.
    bool result;
    bool activated;
    int selectedAfter;
    std::vector<int> calls;
};

// The point (80, 40) is the right edge of both options and the line between 0 and 1. Option 0 wins
// because it is asked first; when it is disabled the search goes on and option 1 takes the press.
TEST_F(MenuTest, APressSelectsCallsBackOrLetsGo) {
    // A column of three 80 by 40 options from (0, 0): option i covers y 40i to 40i + 40, edges included.
    const ClickCase cases[] = {
        {"selects", -1, false, -1, -1, -1, 10, 60, true, false, 1, {1}},
        {"selects another", 0, false, -1, -1, -1, 10, 60, true, false, 1, {1}},
        {"pressed again", 1, false, -1, -1, -1, 10, 60, false, true, -1, {}},
        {"pressed again, called back", 1, true, -1, -1, -1, 10, 60, false, true, -1, {1}},
        {"misses", -1, false, -1, -1, -1, 90, 60, false, false, -1, {}},
        {"the earlier of two edges", -1, false, -1, -1, -1, 80, 40, true, false, 0, {0}},
        {"skips a disabled option", -1, false, 0, -1, -1, 80, 40, true, false, 1, {1}},
        {"a disabled option alone", -1, false, 1, -1, -1, 10, 60, false, false, -1, {}},
        {"only another option", -1, false, -1, 2, -1, 10, 60, false, false, -1, {}},
        {"only another, or this one", -1, false, -1, 2, 1, 10, 60, true, false, 1, {1}},
        {"only this one", 0, false, -1, 1, -1, 10, 60, true, false, 1, {1}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        auto menu = makeMenu();
        addButtons(*menu, 3, &callback);
        collect(*menu);
        // Set directly, without a callback, so the recorder holds only what the press causes.
        menu->setSelected(c.selected);
        menu->setActivateOnReclick(c.activateOnReclick);
        // Most rows pass -1 here, which must leave all options enabled.
        menu->disableOption(c.disabled);
        // Starts as the opposite of what is expected, so a click that did not write its result
        // would be caught.
        bool activated = !c.activated;
        EXPECT_EQ(menu->click(c.x, c.y, &activated, c.onlyIndex, c.orIndex), c.result);
        EXPECT_EQ(activated, c.activated);
        EXPECT_EQ(menu->getSelectedIndex(), c.selectedAfter);
        EXPECT_EQ(recorder.calls, c.calls);
    }
}

TEST_F(MenuTest, PressesFindOptionsWhereTheyWereLastShown) {
    auto menu = makeMenu();
    addButtons(*menu, 2, &callback);
    // Never laid out: every option waits where a new sprite starts.
    EXPECT_EQ(menu->optionAt(1, 0), 0);
    menu->setPosition(300, 300);
    collect(*menu);
    // Option 1 covers y 340 to 380 after the layout.
    EXPECT_EQ(menu->optionAt(310, 350), 1);
    menu->hideOption(1);
    // The new layout skips the hidden option, so its sprite stays at (300, 340). Presses go by the
    // sprites' places and do not ask whether the option is hidden: option 1 is still found there,
    // and the click selects it and calls back.
    menu->setPosition(0, 0);
    collect(*menu);
    EXPECT_EQ(menu->optionAt(310, 350), 1);
    bool activated;
    EXPECT_TRUE(menu->click(310, 350, &activated, -1, -1));
    EXPECT_EQ(recorder.calls, std::vector<int>{1});
}

TEST_F(MenuTest, OptionAtAsksOnlyTheFirstOptionUnderThePoint) {
    auto menu = makeMenu();
    addButtons(*menu, 2, &callback);
    menu->setSpacing(-40);
    collect(*menu);
    EXPECT_EQ(menu->optionAt(10, 10), 0);
    // With both options on one spot the two searches part ways. optionAt stops at the first option
    // under the point and gives -1 if that one is disabled, while click passes over it and takes
    // the next.
    menu->disableOption(0);
    EXPECT_EQ(menu->optionAt(10, 10), -1);
    bool activated;
    EXPECT_TRUE(menu->click(10, 10, &activated, -1, -1));
    EXPECT_EQ(menu->getSelectedIndex(), 1);
    EXPECT_EQ(menu->optionAt(100, 100), -1);
}

// Hit and overlap tests measure the normal look. An option without one is shown but has no area,
// even though its hover, pressed and disabled looks have a size.
TEST_F(MenuTest, AnOptionWithoutANormalLookCannotBeHit) {
    auto menu = makeMenu();
    menu->addOption(u"", &callback, nullptr, "images\\buttonHover.png", "images\\buttonDown.png",
                    "images\\buttonOff.png", nullptr, white);
    collect(*menu, 10, 10);
    Sprite probe("probe", &graphics, "images\\button.png", false);
    probe.setPosition(0, 0);
    // Set to true so that the miss has to clear it.
    bool activated = true;
    EXPECT_FALSE(menu->click(10, 10, &activated, -1, -1));
    EXPECT_FALSE(activated);
    EXPECT_EQ(menu->optionAt(10, 10), -1);
    EXPECT_FALSE(menu->hitsEnabledVisibleOption(0, 0, 100, 100));
    EXPECT_FALSE(menu->anyVisibleOptionCollides(&probe));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(MenuTest, OverlapTestsUseTheNormalLooksOfVisibleOptions) {
    auto menu = makeMenu();
    addButtons(*menu, 2, &callback);
    menu->setPosition(100, 100);
    collect(*menu);
    Sprite probe("probe", &graphics, "images\\button.png", false);
    // The probe covers x 150 to 230 and y 170 to 210. Option 0 ends at y 140, option 1 spans x 100
    // to 180 and y 140 to 180, so only the latter overlaps.
    probe.setPosition(150, 170);  // touches option 1 only
    EXPECT_TRUE(menu->anyVisibleOptionCollides(&probe));
    EXPECT_FALSE(menu->anyVisibleOptionCollides(nullptr));
    // x 180 is the right edge of option 1, and the edge still counts as a hit.
    EXPECT_TRUE(menu->hitsEnabledVisibleOption(180, 179, 300, 300));
    // The two tests differ here: the area test leaves out disabled options, the sprite test leaves
    // out only hidden ones.
    menu->disableOption(1);
    EXPECT_FALSE(menu->hitsEnabledVisibleOption(180, 179, 300, 300));
    EXPECT_TRUE(menu->anyVisibleOptionCollides(&probe));
    menu->hideOption(1);
    EXPECT_FALSE(menu->anyVisibleOptionCollides(&probe));
    EXPECT_FALSE(menu->hitsEnabledVisibleOption(180, 179, 300, 300));
}

TEST_F(MenuTest, AHiddenMenuShowsNothingAndTakesNoPress) {
    auto menu = makeMenu();
    addButtons(*menu, 1, &callback);
    collect(*menu);
    menu->hide();
    EXPECT_TRUE(collect(*menu).empty());
    bool activated = true;
    EXPECT_FALSE(menu->click(10, 10, &activated, -1, -1));
    EXPECT_FALSE(activated);
    EXPECT_EQ(menu->optionAt(10, 10), -1);
    // This test looks at the options' own visibility and not at the menu's, so a hidden menu still
    // answers true.
    EXPECT_TRUE(menu->hitsEnabledVisibleOption(10, 10, 10, 10));
    EXPECT_TRUE(recorder.calls.empty());

    // A menu without options takes the same calls: nothing to show, nothing to hit.
    auto empty = makeMenu();
    EXPECT_TRUE(collect(*empty).empty());
    EXPECT_FALSE(empty->click(10, 10, &activated, -1, -1));
    EXPECT_EQ(empty->optionAt(10, 10), -1);
}

// The column goes from none to 2, wraps to 0, stops on the disabled 1 without a call, then reaches
// 2. Keys across the menu's direction and other keys change nothing, so the calls are 2, 0, 2. The
// row goes from none to 0 and wraps back to 2.
TEST_F(MenuTest, ArrowKeysMoveTheSelectionRoundAndCallBack) {
    auto column = makeMenu(false);
    addButtons(*column, 3, &callback);
    column->disableOption(1);
    column->onKey(keyUp);  // from no selection to the last
    column->onKey(keyDown);
    column->onKey(keyDown);  // onto the disabled option: selected, not called back
    EXPECT_EQ(column->getSelectedIndex(), 1);
    column->onKey(keyDown);
    column->onKey(keyLeft);
    column->onKey(keyRight);
    column->onKey(65);
    EXPECT_EQ(column->getSelectedIndex(), 2);
    EXPECT_EQ(recorder.calls, (std::vector<int>{2, 0, 2}));

    recorder.calls.clear();
    auto row = makeMenu(true);
    addButtons(*row, 3, &callback);
    row->hide();  // keys do not look at the menu's visibility
    row->onKey(keyRight);
    row->onKey(keyLeft);
    row->onKey(keyUp);
    row->onKey(keyDown);
    EXPECT_EQ(recorder.calls, (std::vector<int>{0, 2}));
}

TEST_F(MenuTest, OneBindingServesEveryOptionWithItsOwnIndex) {
    struct Store {
        std::vector<int> bought;
        void buy(int item) { bought.push_back(item); }
    } store;
    // The callback's class is deduced from the object. The binding holds no index: the menu passes
    // the option's own when it calls, so one object serves them all.
    BoundMenuCallback buying(&store, &Store::buy);
    auto menu = makeMenu();
    addButtons(*menu, 5, &buying);
    menu->addOption(u"", nullptr, "images\\button.png", nullptr, nullptr, nullptr, nullptr, white);
    menu->activate(2);
    // activate(-1) means the selected option, so this makes the next call buy item 4.
    menu->setSelected(4);
    menu->activate(-1);
    menu->activate(5);  // no callback
    menu->activate(9);  // no such option
    menu->disableOption(3);
    menu->activate(3);
    EXPECT_EQ(store.bought, (std::vector<int>{2, 4}));
    // Menus know callbacks only by this base type, so the call through it must reach the bound
    // method.
    MenuCallback& asBase = buying;
    asBase(1);
    EXPECT_EQ(store.bought.back(), 1);
}

// A game screen that closes its menu from the menu's own callback.
struct ClosingScreen {
    Menu* menu = nullptr;
    std::vector<int> calls;
    void onOption(int index) {
        // Recorded before the delete, and the pointer is cleared after it, so the test can tell
        // that the menu is gone.
        calls.push_back(index);
        delete menu;
        menu = nullptr;
    }
};

TEST_F(MenuTest, ACallbackMayDeleteItsOwnMenu) {
    ClosingScreen screen;
    BoundMenuCallback closing(&screen, &ClosingScreen::onOption);
    // Makes a new menu for each use and hands its ownership to the screen, which deletes it in the
    // callback. The menu has to be laid out here so that (10, 50) falls on option 1.
    auto build = [&] {
        screen.menu = makeMenu().release();
        addButtons(*screen.menu, 2, &closing);
        collect(*screen.menu);
        return screen.menu;
    };
    bool activated = false;
    // The menu is already destroyed when click returns. Its work on its own members, and on
    // activated, must be done before the callback, and only locals may be used afterwards.
    EXPECT_TRUE(build()->click(10, 50, &activated, -1, -1));
    EXPECT_EQ(screen.menu, nullptr);

    Menu* menu = build();
    menu->setSelected(1);
    menu->setActivateOnReclick(true);
    // The other path to a callback inside click: letting go of the selected option, with the same
    // demand.
    EXPECT_FALSE(menu->click(10, 50, &activated, -1, -1));
    EXPECT_TRUE(activated);

    // From no selection, down goes to 0 and previous wraps to 1. With the two presses on option 1
    // before and activate(0) after, the calls are 1, 1, 0, 1, 0.
    build()->onKey(keyDown);
    build()->selectPrevious();
    build()->activate(0);
    EXPECT_EQ(screen.calls, (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(screen.menu, nullptr);
}

TEST_F(MenuTest, AnOptionThatCannotBeLoadedAddsNothing) {
    auto menu = makeMenu();
    try {
        // The normal look loads and the hover look does not. The option may join the menu only
        // once all its looks are there, or a half-built one would stay behind.
        menu->addOption(u"Play", &callback, "images\\button.png", "images\\Missing.png", nullptr, nullptr, nullptr,
                        white);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The path in the message is in lower case although it was given with a capital M.
        EXPECT_STREQ(error.what(), "Cannot create texture: images\\missing.png");
    }
    EXPECT_EQ(menu->getOptionCount(), 0);
    EXPECT_THROW(Menu("broken", &graphics, "images\\menuBack.png", "images\\none.png", false, nullptr),
                 std::runtime_error);
}

TEST_F(MenuTest, TheMenuKeepsACopyOfItsNameAndCaptions) {
    std::string name = "title";
    std::u16string caption = u"Play";
    Menu menu(name.c_str(), &graphics, "images\\menuBack.png", "images\\menuBackSelected.png", false, nullptr);
    menu.addOption(caption.c_str(), &callback, "images\\button.png", nullptr, nullptr, nullptr, nullptr, white);
    // Changes the strings whose pointers were passed in. Had the menu kept the pointers, its name
    // and caption would change or dangle.
    name = "changed";
    caption = u"Gone";
    EXPECT_STREQ(menu.getName(), "title");
    EXPECT_EQ(menu.getOption(0)->text, u"Play");
}

TEST_F(MenuTest, DrawingAtOnceShowsTheLooksAndTheCaptions) {
    fonts::writeSheet("body.png", 16, fonts::usualWidths());
    BitmapFont font(graphics.getDirect3D(), graphics.getDevice());
    ASSERT_EQ(font.load(BitmapFont::glyphSheet, "body.png"), 10);
    auto menu = makeMenu();
    menu->addOption(u"a", &callback, "images\\button.png", "images\\buttonHover.png", nullptr, nullptr, &font, white);
    menu->setPosition(100, 200);
    beginFrame(0xFF000000);
    // Draws straight to the back buffer instead of filling lists for a frame. The pointer at (0,
    // 0) is off the option, so the normal look shows.
    menu->draw(0, 0);
    platform::testing::Picture picture = platform::testing::readBackBuffer();
    EXPECT_EQ(picture.at(100, 200), red);
    // The last pixel of an 80 by 40 image placed at (100, 200).
    EXPECT_EQ(picture.at(179, 239), red);
    EXPECT_EQ(picture.at(114, 246), white);  // the caption, sent at once
    // Nothing may stay queued in the font, or the caption would be drawn again with a later batch.
    EXPECT_EQ(font.queuedVertices(), nullptr);
}

// Sound: the menu's click sample on the loopback output.
class MenuSoundTest : public MenuTest {
protected:
    // The output has to be started before the sample is loaded. The wave is a constant level of
    // 8000 for 4410 samples, a tenth of a second, so its loudness does not depend on the moment it
    // is measured.
    MenuSoundTest() {
        BASS_Init(1, 44100, 0, nullptr, nullptr);
        platform::testing::writeWaveFile("sounds/click.wav", 44100, 1, std::vector<std::int16_t>(4410, 8000));
        click = std::make_unique<Sample>("sounds\\click.wav", "click", false);
    }
    ~MenuSoundTest() override {
        // The sample goes first, while the sound library is still running.
        click.reset();
        BASS_Free();
    }

    // The loudest output level over the next few milliseconds.
    static float loudness() {
        float loudest = 0;
        for (float value : platform::testing::renderAudio(256))
            loudest = std::max(loudest, std::fabs(value));
        return loudest;
    }

    std::unique_ptr<Sample> click;
};

TEST_F(MenuSoundTest, PressesThatTakeAnOptionClick) {
    click->play();
    // The level of a single click, taken as the unit for counting clicks later on.
    const float oneClick = loudness();
    ASSERT_GT(oneClick, 0.1f);
    // Renders far more than the tenth of a second a click lasts, so the measured click adds
    // nothing to the sum below.
    platform::testing::renderAudio(44100);  // the click dies away

    auto menu = makeMenu(false, click.get());
    addButtons(*menu, 3, &callback);
    collect(*menu);
    bool activated;
    menu->click(10, 10, &activated, -1, -1);   // selects
    menu->click(10, 10, &activated, -1, -1);   // lets go
    menu->click(10, 500, &activated, -1, -1);  // misses
    menu->click(10, 60, &activated, 2, -1);    // filtered out
    menu->onKey(keyDown);                      // keys and callbacks are silent
    menu->activate(1);
    // Clicks started together add up, so the level counts them: of the six actions only selecting
    // and letting go sound, which gives twice a single click.
    EXPECT_NEAR(loudness() / oneClick, 2.0f, 0.01f);
}

}  // namespace
