// The general store between two levels: five one-level upgrades at random prices, the
// player's cash, and the Next Level button; it also keeps the icons of the upgrades bought.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>

class Engine;
class Menu;
class MenuCallback;
class Sample;
class Sprite;
class TextSprite;

class GeneralStore {
public:
    static constexpr int itemCount = 5;

    // The items, by their index in the store.
    static constexpr int bigBucket = 0;
    static constexpr int newAxeHandle = 1;
    static constexpr int superSharpShears = 2;
    static constexpr int wolfRepellant = 3;
    static constexpr int upgradeFences = 4;

    // Builds everything hidden and closed; `cash` points at the game's cash, which purchases lower.
    // Throws std::runtime_error when a store font cannot be loaded.
    GeneralStore(Engine* engine, Sample* clickSound, const char* fontPng, const char* fontDat, const char* fontIdx,
                 int* cash);
    // Takes the menus, labels and pictures off the Engine.
    ~GeneralStore();

    GeneralStore(const GeneralStore&) = delete;
    GeneralStore& operator=(const GeneralStore&) = delete;

    // Opens the store after the given level was won, with new prices and no purchases.
    void open(int finishedLevel);
    // A pointer press; nothing while the store is closed.
    void click(int x, int y);
    bool isClosed();
    // Whether the last purchase failed for lack of cash; reading it clears it.
    bool takeNotEnoughMoney();
    // Shows the description of the item under the pointer, if any.
    void updateDescription(int x, int y);
    // Whether the item was bought at the last visit.
    bool isBought(int item);
    // The items menu's target: buys the item when the cash covers its price.
    void buy(int item);
    // The Next Level menu's target: closes and hides the store.
    void onNextLevel(int option);
    void show();
    void hide();
    void rollPrices();
    void updateCashText();
    // Adds the item's icon to the row of bought upgrades at the bottom right.
    void addBoughtIcon(int item);
    // Forgets the last visit's purchases and removes their icons, for a game that starts afresh.
    void reset();

private:
    // Removes the icons of the upgrades bought.
    void clearBoughtIcons();

    // The tests look at what the panel shows.
    friend struct PanelProbe;

    Menu* itemsMenu;
    Menu* nextLevelMenu;
    std::array<int, itemCount> prices;
    std::array<std::u16string, itemCount> priceTexts;
    std::array<bool, itemCount> bought;
    std::array<TextSprite*, itemCount> priceLabels;
    TextSprite* storeCashLabel;
    std::u16string storeCashText;
    Engine* engine;
    Sprite* storeBackground;
    int* cash;
    bool closed;
    std::array<Sprite*, itemCount> descriptions;
    bool notEnoughMoney;
    std::list<Sprite*> boughtIcons;
    // The menus' bindings; the store and its menus last as long as the game.
    std::unique_ptr<MenuCallback> buyCallback;
    std::unique_ptr<MenuCallback> nextLevelCallback;
};
