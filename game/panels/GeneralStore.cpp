/*
 * Sells five upgrades between levels against cash that belongs to the game and is reached through
 * a pointer. The constructor builds all the menus, labels and pictures once; open rolls new prices
 * and shows them. A press goes from click to the menus, whose callbacks return to buy or
 * onNextLevel. Prices, texts, labels, descriptions and purchases are parallel arrays that share
 * one item index. Purchases and their icons outlast the closing of the store, so isBought can
 * answer during the following level, until open or reset clears them.
 */
#include "game/panels/GeneralStore.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/DecimalText.h"
#include "game/Settings.h"
#include "platform/random.h"

namespace {

// One upgrade: its pictures in the store, its description and its icon while it lasts.
struct Item {
    // This name, hoverImage and descriptionImage are bare file names that get a folder put before
    // them and are localised; iconImage is a full path used as it stands.
    const char* image;
    const char* hoverImage;
    const char* descriptionName;
    const char* descriptionImage;
    const char* iconName;
    const char* iconImage;
    // Pixels added to the icon's place in the row, to shift single pictures.
    int iconDx;
    int iconDy;
};

// The rows must follow the item constants of the class, because the same index picks the picture,
// the price and the purchase flag.
constexpr Item items[GeneralStore::itemCount] = {
    {"bigBucket.png", "bigBucketHover.png", "BigBucketDescription", "descriptionBigBucket.png", "big bucket icon",
     "images\\slop.png", 5, 0},
    {"newAxeHandle.png", "newAxeHandleHover.png", "AxeDescription", "descriptionNewAxeHandle.png", "axe icon",
     "images\\cleaver.png", 0, 0},
    {"superSharpShears.png", "superSharpShearsHover.png", "ShearsDescription", "descriptionSuperSharpShears.png",
     "shears icon", "images\\shears.png", 0, 0},
    {"wolfRepellant.png", "wolfRepellantHover.png", "RepellantDescription", "descriptionWolfRepellant.png",
     "repellant icon", "images\\wolfRepellant.png", 0, -5},
    {"upgradeFences.png", "upgradeFencesHover.png", "FenceDescription", "descriptionUpgradeFences.png", "fence icon",
     "images\\fenceItemIcon.png", 2, 0},
};

const char* const itemFolder = "images\\generalStore\\LANGUAGE\\";
const char* const descriptionFolder = "images\\generalStore\\descriptions\\LANGUAGE\\";

constexpr DWORD opaqueBlack = 0xFF000000;

// Each term of a price is 0 to 124 dollars.
constexpr int priceTermRange = 125;

// The row of icons of the upgrades bought, from the right edge leftwards.
constexpr int iconRowRight = 960;
constexpr int iconRowY = 730;
constexpr int iconSpacing = 55;
constexpr float iconScale = 0.75f;

std::string localised(const std::string& path) { return Settings::instance().localisePath(path); }

// Stops a bad index before it reaches the arrays. isBought doesn't use this check: it answers
// false for such an index.
void checkItem(int item) {
    if (item < 0 || item >= GeneralStore::itemCount)
        throw std::runtime_error("Invalid store item index.");
}

}  // namespace

GeneralStore::GeneralStore(Engine* engine, Sample* clickSound, const char* fontPng, const char* fontDat,
                           const char* fontIdx, int* cash)
    : itemsMenu(nullptr), nextLevelMenu(nullptr), prices{}, priceTexts{}, bought{}, priceLabels{},
      storeCashLabel(nullptr), storeCashText(), engine(engine), storeBackground(nullptr), cash(cash), closed(true),
      descriptions{}, notEnoughMoney(false), boughtIcons(),
      buyCallback(new BoundMenuCallback<GeneralStore>(this, &GeneralStore::buy)),
      nextLevelCallback(new BoundMenuCallback<GeneralStore>(this, &GeneralStore::onNextLevel)) {
    const std::string menuBackground = localised("images\\mainMenu\\LANGUAGE\\mainMenuPlay.png");
    const std::string disabledImage = localised(std::string(itemFolder) + "allDisabled.png");

    itemsMenu = engine->addMenu("General Store", menuBackground.c_str(), menuBackground.c_str(), clickSound);
    itemsMenu->setSpacing(15);
    itemsMenu->setPosition(142, 312);
    // Options are added in the order of the table, so an option's index in the menu is also the
    // item's index that buy and updateDescription work with.
    for (const Item& item : items) {
        const std::string image = localised(std::string(itemFolder) + item.image);
        const std::string hover = localised(std::string(itemFolder) + item.hoverImage);
        itemsMenu->addOption(u"", buyCallback.get(), image.c_str(), hover.c_str(), image.c_str(),
                             disabledImage.c_str(), nullptr, opaqueBlack);
    }
    itemsMenu->deselect();

    for (int i = 0; i < itemCount; ++i) {
        const std::string picture = localised(std::string(descriptionFolder) + items[i].descriptionImage);
        descriptions[i] = engine->addSprite(items[i].descriptionName, picture.c_str(), true, false);
        descriptions[i]->hide();
        descriptions[i]->setLayer(1001);
        descriptions[i]->setPosition(580, 299);
    }

    // A store without its font could not show a single price.
    auto storeFont = [&] {
        BitmapFont* font = engine->addFont(fontPng, fontDat, fontIdx);
        if (!font)
            throw std::runtime_error(engine->getErrorText());
        return font;
    };
    // The rows stand 65 pixels apart, at y 356, 421, 486, 551 and 616. Each label receives the
    // address of its string in priceTexts, so a new price only rewrites the string. The strings
    // must stay where they are in memory, which std::array ensures.
    for (int i = 0; i < itemCount; ++i) {
        // Right-aligned: every price ends at x 442.
        priceLabels[i] = engine->addTextSprite(&priceTexts[i], storeFont(), 242, 356 + 65 * i, opaqueBlack, 200);
        priceLabels[i]->alignRight();
    }
    storeCashLabel = engine->addTextSprite(&storeCashText, storeFont(), 765, 225, opaqueBlack, 5000);
    // Reads through the cash pointer, which must therefore be valid already during construction.
    updateCashText();

    const std::string continueImage = localised(std::string(itemFolder) + "continue.png");
    const std::string continueHover = localised(std::string(itemFolder) + "continueHover.png");
    nextLevelMenu = engine->addMenu("Next Level", menuBackground.c_str(), menuBackground.c_str(), clickSound);
    nextLevelMenu->addOption(u"", nextLevelCallback.get(), continueImage.c_str(), continueHover.c_str(),
                             continueImage.c_str(), disabledImage.c_str(), nullptr, opaqueBlack);
    nextLevelMenu->setPosition(659, 609);
    nextLevelMenu->deselect();

    const std::string background = localised("images\\LANGUAGE\\generalStore.jpg");
    storeBackground = engine->addSprite("generalStore", background.c_str(), true, false);
    storeBackground->setLayer(53);

    hide();
}

// The store lasts as long as the game; when the game's objects are released it takes everything
// it gave the Engine back: the menus call back into the store and the labels show its texts.
GeneralStore::~GeneralStore() {
    // The menus go here, in the body, because the callbacks they were given are members and are
    // destroyed only after it ends.
    engine->deleteHotSpot(itemsMenu);
    engine->deleteHotSpot(nextLevelMenu);
    for (TextSprite* label : priceLabels)
        engine->deleteTextSprite(label);
    engine->deleteTextSprite(storeCashLabel);
    for (Sprite* description : descriptions)
        engine->deleteSprite(description);
    engine->deleteSprite(storeBackground);
    clearBoughtIcons();
}

void GeneralStore::open(int finishedLevel) {
    closed = false;
    // Also clears the purchases of the last visit; their icons go at the end of this method.
    rollPrices();
    // Has to come before the first-level case below, since show makes all five items visible and
    // enabled and would bring the two withheld ones back.
    show();
    // After the first level the repellant and the fences are not on offer yet.
    if (finishedLevel == 1) {
        for (int item : {upgradeFences, wolfRepellant}) {
            priceLabels[item]->hide();
            itemsMenu->hideOption(item);
            itemsMenu->setOptionEnabled(item, false);
        }
    }
    clearBoughtIcons();
}

void GeneralStore::click(int x, int y) {
    if (closed)
        return;
    bool activated = false;
    // The Next Level menu gets the press only when the items menu did not take it.
    if (!itemsMenu->click(x, y, &activated, -1, -1))
        nextLevelMenu->click(x, y, &activated, -1, -1);
}

bool GeneralStore::isClosed() { return closed; }

bool GeneralStore::takeNotEnoughMoney() {
    const bool wasShort = notEnoughMoney;
    notEnoughMoney = false;
    return wasShort;
}

void GeneralStore::updateDescription(int x, int y) {
    // Hiding all of them first leaves at most one description on screen, and none when the pointer
    // is off the items.
    for (Sprite* description : descriptions)
        description->hide();
    const int item = itemsMenu->optionAt(x, y);
    if (item >= 0 && item < itemCount)
        descriptions[item]->show();
}

bool GeneralStore::isBought(int item) { return item >= 0 && item < itemCount && bought[item]; }

void GeneralStore::buy(int item) {
    checkItem(item);
    // A price equal to the cash is enough: 120 dollars buy an item at 120 and leave 0. Prices are
    // not negative, so a purchase can't push the cash below zero.
    if (*cash >= prices[item]) {
        bought[item] = true;
        // Disabling the option is what keeps the item from being sold twice in one visit, as this
        // method does not test `bought` itself.
        itemsMenu->disableOption(item);
        priceLabels[item]->hide();
        *cash -= prices[item];
        updateCashText();
        addBoughtIcon(item);
    } else {
        // Deselected, so the same item can be tried again at once.
        itemsMenu->deselect();
        notEnoughMoney = true;
    }
}

void GeneralStore::onNextLevel(int /*option*/) {
    // Purchases are left alone here, because they count for the level that follows.
    closed = true;
    hide();
}

// Undoes what the last visit left behind: bought items have a disabled option and a hidden price,
// and a first-level visit also hid two options. It does not touch `closed`, so showing the store
// without open leaves presses ignored.
void GeneralStore::show() {
    itemsMenu->show();
    storeBackground->show();
    nextLevelMenu->show();
    nextLevelMenu->setOptionEnabled(0, true);
    for (int i = 0; i < itemCount; ++i) {
        priceLabels[i]->show();
        itemsMenu->setOptionVisible(i, true);
        itemsMenu->setOptionEnabled(i, true);
    }
    storeCashLabel->show();
    itemsMenu->deselect();
    nextLevelMenu->deselect();
}

void GeneralStore::hide() {
    itemsMenu->hide();
    nextLevelMenu->hide();
    storeBackground->hide();
    for (TextSprite* label : priceLabels)
        label->hide();
    storeCashLabel->hide();
    for (Sprite* description : descriptions)
        description->hide();
}

void GeneralStore::rollPrices() {
    for (int i = 0; i < itemCount; ++i) {
        // Multiplying before dividing keeps the integer result from collapsing to 0. A roll of
        // 16384 gives 2048000 / 32768 = 62, and the highest roll, 32767, gives 124. The sum of two
        // terms runs from 0 to 248 and falls near the middle more often than at the ends.
        const int first = platform::rand() * priceTermRange / 32768;
        const int second = platform::rand() * priceTermRange / 32768;
        prices[i] = first + second;
        priceTexts[i] = decimal(u"...$", prices[i]);
        bought[i] = false;
    }
    // The game may have changed the cash since the last visit.
    updateCashText();
}

// The label shows the string, not the number, so this must follow each change of the cash.
void GeneralStore::updateCashText() { storeCashText = decimal(u"$", *cash); }

void GeneralStore::addBoughtIcon(int item) {
    checkItem(item);
    const Item& upgrade = items[item];
    Sprite* icon = engine->addSprite(upgrade.iconName, upgrade.iconImage, false, false);
    icon->setScaleX(iconScale);
    icon->setScaleY(iconScale);
    icon->setLayer(1002);
    // Taken before the new icon joins the list, so the first one has 0 icons to its right. With a
    // reported width of 40, an axe icon bought third lands at 960 + 0 - 20 - 110 = 830.
    const int placed = static_cast<int>(boughtIcons.size());
    icon->setPosition(iconRowRight + upgrade.iconDx - icon->getWidth() / 2 - iconSpacing * placed,
                      iconRowY + upgrade.iconDy);
    boughtIcons.push_back(icon);
}

// Leaves prices and the closed flag as they are; open sets both anew.
void GeneralStore::reset() {
    bought.fill(false);
    clearBoughtIcons();
}

void GeneralStore::clearBoughtIcons() {
    for (Sprite* icon : boughtIcons)
        engine->deleteSprite(icon);
    // The pointers are dead once the Engine has deleted the sprites. The empty list also makes the
    // next icon start again at the right end of the row.
    boughtIcons.clear();
}
