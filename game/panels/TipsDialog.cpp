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

    // The box starts ticked; a click on it again clears it and still calls back.
    showTipsMenu = engine->addMenu("Show Tips", checkboxEmpty, checkboxEmpty, clickSound);
    showTipsMenu->setActivateOnReclick(true);
    showTipsMenu->addOption(u"", showTipsCallback.get(), checkboxEmpty, checkboxEmpty, checkboxTicked, checkboxTicked,
                            nullptr, opaqueBlack);
    showTipsMenu->setPosition(326, 518);
    showTipsMenu->setOptionEnabled(0, true);
    showTipsMenu->setSelected(0);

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
    // A fresh copy reads the file as it is now, so every click flips what the file says.
    Settings stored;
    try {
        stored.setShowTips(!stored.getShowTips());
    } catch (const std::runtime_error& error) {
        // The old file is still in place; the game goes on without the change.
        logger.log(error.what());
    }
}

void TipsDialog::pickTip(std::u16string* out) {
    const std::string path = Settings::instance().localisePath("data\\LANGUAGE\\tips.txt");
    *out = pickRandomLine(path.c_str());
}
