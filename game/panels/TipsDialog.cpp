#include "game/panels/TipsDialog.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Logger.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Settings.h"
#include "game/UnicodeFile.h"

namespace {

const char* const panelImage = "images\\blank.png";
const char* const okImage = "images\\OKButtonTutorial.png";
const char* const checkboxEmpty = "images\\checkbox_unchecked.png";
const char* const checkboxTicked = "images\\checkbox_checked.png";

constexpr int panelLayer = 53;
constexpr DWORD opaqueBlack = 0xFF000000;
constexpr DWORD opaqueWhite = 0xFFFFFFFF;
constexpr int tipWrapWidth = 360;

void tickBox(Menu* box, bool ticked) { box->setSelected(ticked ? 0 : -1); }

// Whether tips are on in the configuration file as it is now. A file that cannot be read is
// logged and the game goes on with what the run last read from the file or stored in it.
bool readShowTips() {
    try {
        Settings stored;
        return stored.getShowTips();
    } catch (const std::runtime_error& error) {
        logger.log(error.what());
        return Settings::getStoredShowTips();
    }
}

}  // namespace

TipsDialog::TipsDialog(Engine* engine, BitmapFont* font, Sample* clickSound)
    : background(nullptr),
      engine(engine),
      tipLabel(nullptr),
      dragX(0),
      dragY(0),
      okMenu(nullptr),
      showTipsMenu(nullptr),
      tipText(),
      okCallback(new BoundMenuCallback<TipsDialog>(this, &TipsDialog::onOk)),
      showTipsCallback(new BoundMenuCallback<TipsDialog>(this, &TipsDialog::onShowTips)) {
    background = engine->addSprite(panelImage, panelImage, false, false);
    background->setPosition(306, 394);
    background->setLayer(panelLayer);

    okMenu = engine->addMenu("OK Button", "images\\toolbar\\toolbarFence.jpg", "images\\toolbar\\toolbarFenceDown.jpg",
                             clickSound);
    okMenu->addOption(u"", okCallback.get(), okImage, "images\\OKButtonTutorialHover.png", okImage, okImage, nullptr,
                      opaqueBlack);
    okMenu->setPosition(636, 503);
    okMenu->setOptionEnabled(0, true);

    // The box is ticked while its option is selected; a click on the ticked box clears it and
    // still calls back.
    showTipsMenu = engine->addMenu("Show Tips", checkboxEmpty, checkboxEmpty, clickSound);
    showTipsMenu->setActivateOnReclick(true);
    showTipsMenu->addOption(u"", showTipsCallback.get(), checkboxEmpty, checkboxEmpty, checkboxTicked, checkboxTicked,
                            nullptr, opaqueBlack);
    showTipsMenu->setPosition(326, 518);
    showTipsMenu->setOptionEnabled(0, true);
    tickBox(showTipsMenu, readShowTips());

    pickTip(&tipText);
    tipLabel = engine->addTextSprite(&tipText, font, 326, 414, opaqueWhite, tipWrapWidth);
}

// A dialog deleted without destroy() (the game's objects released at the end) still takes its
// menus, whose callbacks point here, and its label, which shows this dialog's text, off the Engine.
TipsDialog::~TipsDialog() { destroy(); }

TipsDialog* TipsDialog::replace(TipsDialog* open, Engine* engine, BitmapFont* font, Sample* clickSound) {
    if (open) {
        open->destroy();
        delete open;
    }
    return new TipsDialog(engine, font, clickSound);
}

Sprite* TipsDialog::getBackground() { return background; }

void TipsDialog::startDrag(int x, int y) {
    dragX = x;
    dragY = y;
}

void TipsDialog::drag(int x, int y) {
    const int dx = x - dragX;
    const int dy = y - dragY;
    background->setPosition(background->getX() + dx, background->getY() + dy);
    tipLabel->setPosition(tipLabel->getX() + dx, tipLabel->getY() + dy);
    okMenu->setPosition(okMenu->getX() + dx, okMenu->getY() + dy);
    showTipsMenu->setPosition(showTipsMenu->getX() + dx, showTipsMenu->getY() + dy);
    dragX = x;
    dragY = y;
}

bool TipsDialog::click(int x, int y, bool* activated) {
    showTipsMenu->click(x, y, activated, -1, -1);
    return okMenu->click(x, y, activated, -1, -1);
}

void TipsDialog::setShown(bool shown) {
    if (!okMenu)
        return;
    if (shown) {
        background->show();
        tipLabel->show();
        okMenu->show();
        showTipsMenu->show();
    } else {
        background->hide();
        tipLabel->hide();
        okMenu->hide();
        showTipsMenu->hide();
    }
}

void TipsDialog::destroy() {
    if (!okMenu)
        return;
    engine->deleteMenu("OK Button");
    engine->deleteMenu("Show Tips");
    engine->deleteSprite(background);
    engine->deleteTextSprite(tipLabel);
    background = nullptr;
    tipLabel = nullptr;
    okMenu = nullptr;
    showTipsMenu = nullptr;
}

void TipsDialog::onOk(int /*option*/) {
    background->hide();
}

void TipsDialog::onShowTips(int /*option*/) {
    // The click has just flipped the box; the file takes what the box shows now, with the rest
    // of it as it is now.
    const bool ticked = showTipsMenu->getSelectedIndex() == 0;
    try {
        Settings stored;
        stored.setShowTips(ticked);
    } catch (const std::runtime_error& error) {
        // The file stays as it was and the game goes on; the box goes back to what the file
        // was last known to hold.
        logger.log(error.what());
        tickBox(showTipsMenu, Settings::getStoredShowTips());
    }
}

void TipsDialog::pickTip(std::u16string* out) {
    const std::string path = Settings::instance().localisePath("data\\LANGUAGE\\tips.txt");
    *out = pickRandomLine(path.c_str());
}
