// The card of a won level: the level number, then the cash, the goal taken off and the total
// typed out line by line, a random tip, and a Continue button that leads on to the store.
#pragma once

#include <memory>
#include <string>

class BitmapFont;
class Engine;
class Menu;
class MenuCallback;
class Sample;
class Sprite;
class TextSprite;

class ScoreCard {
public:
    // The typing counter stops here, so a card left up for long never overflows it.
    static constexpr int maxRevealStep = 1000;

    // Builds and shows the card.
    ScoreCard(Engine* engine, BitmapFont* headingFont, BitmapFont* bodyFont, int level, int cash, int goal);
    // Deletes everything the card created through the engine.
    ~ScoreCard();

    ScoreCard(const ScoreCard&) = delete;
    ScoreCard& operator=(const ScoreCard&) = delete;

    // One step of the typing effect; called every 100 ms while the card is up.
    void tick();
    // Offers a press to the Continue button; true when it selected Continue.
    bool hitContinue(int x, int y, bool* activated);
    // Continue's menu target; the pointer handler does the work after hitContinue.
    void onContinue(int optionIndex);
    // Writes a random tip into out; the first two levels draw only from the first six tips.
    void pickTip(std::u16string* out, int level);

private:
    // The tests look at what the panel shows.
    friend struct PanelProbe;

    Engine* engine;
    TextSprite* levelCaption;
    std::u16string levelCaptionText;
    TextSprite* levelValue;
    std::u16string levelValueText;
    TextSprite* cashCaption;
    std::u16string cashCaptionText;
    TextSprite* cashValue;
    std::u16string cashValueText;
    TextSprite* goalCaption;
    std::u16string goalCaptionText;
    TextSprite* goalValue;
    std::u16string goalValueText;
    TextSprite* totalCaption;
    std::u16string totalCaptionText;
    TextSprite* totalValue;
    std::u16string totalValueText;
    TextSprite* tipCaption;
    std::u16string tipCaptionText;
    TextSprite* tipLabel;
    std::u16string tipText;
    int revealStep;
    Menu* continueMenu;
    Sample* typeSound;
    Sample* continueClick;
    Sprite* backgroundSprite;
    Sprite* underlineSprite;
    // Continue's binding, kept until after its menu is deleted.
    std::unique_ptr<MenuCallback> continueCallback;
};
