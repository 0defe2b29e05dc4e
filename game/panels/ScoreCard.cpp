/*
 * Builds the whole card in the constructor but leaves most of its lines hidden, and tick then
 * uncovers them one at a time with a typing sound. The caption of the level, the tip and the
 * Continue button are up from the start. The text sprites are handed pointers to strings held in
 * the card, so those strings are filled before their sprites are made. What the card adds through
 * the engine is given back in the destructor, while the two fonts stay with the caller.
 */
#include "game/panels/ScoreCard.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/Sample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/DecimalText.h"
#include "game/Settings.h"
#include "game/UnicodeFile.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {

// Eight hex digits, two to a channel with alpha first, so all four channels are at full.
constexpr DWORD opaqueWhite = 0xFFFFFFFF;

// The first two levels draw their tip from the first six lines of the tips file only.
constexpr int earlyLevelLastTip = 5;

std::u16string text(const char16_t* key) { return Settings::instance().getString(key); }

}  // namespace

ScoreCard::ScoreCard(Engine* engine, BitmapFont* headingFont, BitmapFont* bodyFont, int level, int cash, int goal)
    : engine(engine), levelCaption(nullptr), levelCaptionText(), levelValue(nullptr), levelValueText(),
      cashCaption(nullptr), cashCaptionText(), cashValue(nullptr), cashValueText(), goalCaption(nullptr),
      goalCaptionText(), goalValue(nullptr), goalValueText(), totalCaption(nullptr), totalCaptionText(),
      totalValue(nullptr), totalValueText(), tipCaption(nullptr), tipCaptionText(), tipLabel(nullptr), tipText(),
      revealStep(-1), continueMenu(nullptr), typeSound(nullptr), continueClick(nullptr), backgroundSprite(nullptr),
      underlineSprite(nullptr), continueCallback(new BoundMenuCallback<ScoreCard>(this, &ScoreCard::onContinue)) {
    levelCaptionText = text(u"label_level") + u" ";
    levelValueText = decimal(level);
    cashCaptionText = text(u"label_cash");
    cashValueText = decimal(u"$", cash);
    goalCaptionText = text(u"label_goal");
    goalValueText = decimal(u"-$", goal);
    totalCaptionText = text(u"label_total");
    // The total is what is left once the goal is paid: cash 1250 and goal 1000 give 250.
    totalValueText = decimal(u"$", cash - goal);

    // Each line: the caption at the left of the box, the value ending at its right edge.
    auto line = [&](std::u16string* caption, std::u16string* value, int x, int y, int width, TextSprite** captionSprite,
                    TextSprite** valueSprite) {
        *captionSprite = engine->addTextSprite(caption, headingFont, x, y, opaqueWhite, width);
        *valueSprite = engine->addTextSprite(value, headingFont, x, y, opaqueWhite, width);
        (*valueSprite)->alignRight();
        (*captionSprite)->hide();
        (*valueSprite)->hide();
    };
    // The level stands in a column of its own, 100 wide; the three sums share a second column at x
    // 505, 140 wide, in rows 30 apart.
    line(&levelCaptionText, &levelValueText, 375, 202, 100, &levelCaption, &levelValue);
    // The line helper hides both halves, so the first caption is brought back at once. The sound
    // played further down goes with it.
    levelCaption->show();
    line(&cashCaptionText, &cashValueText, 505, 202, 140, &cashCaption, &cashValue);
    line(&goalCaptionText, &goalValueText, 505, 232, 140, &goalCaption, &goalValue);
    line(&totalCaptionText, &totalValueText, 505, 262, 140, &totalCaption, &totalValue);

    continueClick = engine->addSample("sounds\\smoothbutton.wav", "click", false);
    const Settings& settings = Settings::instance();
    const std::string continueImage = settings.localisePath("images\\generalStore\\LANGUAGE\\continue.png");
    const std::string continueHover = settings.localisePath("images\\generalStore\\LANGUAGE\\continueHover.png");
    const std::string disabledImage = settings.localisePath("images\\generalStore\\LANGUAGE\\allDisabled.png");
    // The destructor deletes the menu by this name, so the two strings must stay the same.
    continueMenu = engine->addMenu("ScoreCardContinue", continueImage.c_str(), continueImage.c_str(), continueClick);
    continueMenu->setPosition(455, 432);
    continueMenu->show();
    continueMenu->addOption(u"", continueCallback.get(), continueImage.c_str(), continueHover.c_str(),
                            continueImage.c_str(), disabledImage.c_str(), nullptr, 0);

    tipCaptionText = text(u"label_tip");
    tipCaption = engine->addTextSprite(&tipCaptionText, bodyFont, 375, 327, opaqueWhite, 5000);
    // Must fill tipText before the label below is made from it. It throws when the tips file
    // cannot be opened, and then no card is built.
    pickTip(&tipText, level);
    tipLabel = engine->addTextSprite(&tipText, bodyFont, 415, 327, opaqueWhite, 240);

    typeSound = engine->addSample("sounds\\type2.wav", "sounds\\type2.wav", false);
    typeSound->setVolume(90);
    typeSound->play();

    // Dims the farm behind the card.
    backgroundSprite = engine->addSprite("ScoreCard Background", "images\\overlay.png", false, false);
    backgroundSprite->setScaleX(0.5f);
    backgroundSprite->setScaleY(0.5f);
    backgroundSprite->setPosition(255, 132);
    // The underline gets the next layer, 1001, to lie above this overlay.
    backgroundSprite->setLayer(1000);

    underlineSprite = engine->addSprite("underline", "images\\underline.png", false, false);
    // At y 258 the rule falls between the goal row at 232 and the total row at 262.
    underlineSprite->setPosition(591, 258);
    underlineSprite->setLayer(1001);
    underlineSprite->hide();
}

ScoreCard::~ScoreCard() {
    // The menu goes while the callback its option points to still exists; continueCallback is a
    // member and is freed after this body.
    engine->deleteMenu("ScoreCardContinue");
    for (TextSprite* label : {levelCaption, cashCaption, goalCaption, totalCaption, levelValue, cashValue, goalValue,
                              totalValue, tipLabel, tipCaption})
        engine->deleteTextSprite(label);
    engine->deleteSprite(backgroundSprite);
    engine->deleteSprite(underlineSprite);
    engine->deleteSample(continueClick);
    engine->deleteSample(typeSound);
}

void ScoreCard::tick() {
    // Counts from -1, so the first call gives step 0 and step 4 comes on the fifth call. At one
    // call every 100 ms the level number appears after about half a second and the total after 2.9
    // seconds.
    revealStep = revealStep >= maxRevealStep ? maxRevealStep : revealStep + 1;
    switch (revealStep) {
    case 4:
        levelValue->show();
        break;
    case 8:
        cashCaption->show();
        break;
    case 12:
        cashValue->show();
        break;
    case 16:
        goalCaption->show();
        break;
    case 20:
        // The underline comes with the goal's value, closing the sum before the total is typed.
        goalValue->show();
        underlineSprite->show();
        break;
    case 24:
        totalCaption->show();
        break;
    case 28:
        totalValue->show();
        break;
    default:
        // Steps that uncover nothing leave here, which keeps the typing sound to the seven steps
        // above. Once the counter rests at its maximum, each call ends here.
        return;
    }
    typeSound->play();
}

bool ScoreCard::hitContinue(int x, int y, bool* activated) { return continueMenu->click(x, y, activated, -1, -1); }

// Continue's work is done by the pointer handler once hitContinue reports the press.
void ScoreCard::onContinue(int /*optionIndex*/) {}

// Picks a line number first, then reads the file from the top to reach it, since the lines are not
// indexed.
void ScoreCard::pickTip(std::u16string* out, int level) {
    const std::string path = Settings::instance().localisePath("data\\LANGUAGE\\tips.txt");
    {
        // Opened and closed again just to turn a missing file into a clear error before the lines
        // are counted.
        std::FILE* probe = std::fopen(resolvePath(path).c_str(), "rb");
        if (!probe)
            throw std::runtime_error("Could not open tips file");
        std::fclose(probe);
    }
    // The line breaks in the file: one fewer than its lines.
    int lastLine = countLines(path.c_str()) - 1;
    // For levels below 3 the count is replaced, not capped, so the file needs at least six lines.
    if (level < 3)
        lastLine = earlyLevelLastTip;
    // Gives 0 to lastLine, all about equally likely. With lastLine 5, a draw of 16384 gives 0.5 *
    // 6 = 3, and the highest draw gives 5.99, cut to 5.
    const int k = static_cast<int>(platform::rand() / 32768.0 * (lastLine + 1));

    UnicodeFile file = openUnicodeFile(path.c_str());
    std::u16string tip;
    // Reads k + 1 lines and keeps the last: k = 3 ends on the fourth line, k = 0 on the first.
    for (int i = 0; i <= k; ++i)
        tip = readUnicodeLine(file.get());
    *out = tip;
}
