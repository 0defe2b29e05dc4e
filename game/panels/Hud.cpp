/*
 * Keeps the level clock and writes it, the goal and the level number into strings that the
 * Engine's labels show. A level's goal and time limit are set first, then nextLevel or updateTexts
 * refreshes the strings, and tick takes off one second per call until it reports the end. The
 * count may hold one second more than the clock shows, which firstSecondAhead records and
 * updateTimeText allows for. The class only stores nextSecond: the caller has to decide when a
 * tick is due.
 */
#include "game/panels/Hud.h"

#include "engine/Engine.h"
#include "engine/Sample.h"
#include "engine/TextSprite.h"
#include "game/DecimalText.h"
#include "game/Settings.h"
#include "platform/clock.h"

namespace {

constexpr const char* warningFile = "sounds\\warning.wav";
constexpr int warningVolume = 30;
constexpr int labelWrap = 5000;

std::u16string labelText(const char16_t* key) { return Settings::instance().getString(key); }

}  // namespace

Hud::Hud(Engine* engine, BitmapFont* font)
    : level(0),
      secondsLeft(0),
      goal(0),
      timeLimit(0),
      rememberedLimit(0),
      firstSecondAhead(false),
      frameCount(0),
      fps(0),
      fpsShown(false),
      timed(true),
      goalLabel(nullptr),
      timeLabel(nullptr),
      levelLabel(nullptr),
      fpsLabel(nullptr),
      nextSecond(0),
      warningSound(nullptr) {
    warningSound = engine->addSample(warningFile, warningFile, false);
    warningSound->setVolume(warningVolume);
    nextSecond = GetTickCount();

    goalLabel = engine->addTextSprite(&goalText, font, 420, 705, white, labelWrap);
    timeLabel = engine->addTextSprite(&timeText, font, 878, 705, white, labelWrap);
    levelLabel = engine->addTextSprite(&levelText, font, 200, 705, white, labelWrap);
    levelLabel->hide();
    fpsLabel = engine->addTextSprite(&fpsText, font, 200, 743, white, labelWrap);
    fpsLabel->hide();
}

int Hud::getLevel() { return level; }

int Hud::getSecondsLeft() { return secondsLeft; }

int Hud::getGoal() { return goal; }

int Hud::getLevelTime() { return rememberedLimit; }

Tick Hud::getNextSecond() { return nextSecond; }

void Hud::setNextSecond(Tick tick) { nextSecond = tick; }

void Hud::resetLevel() { level = 0; }

void Hud::setGoal(int newGoal) { goal = newGoal; }

// A limit of 90 sets the count to 91 with the flag up, so the clock reads 1:30. The first tick
// brings the count to 90 and clears the flag, so it still reads 1:30; the second tick shows 1:29.
// The text itself is not rewritten here.
void Hud::setTimeLimit(int t) {
    timeLimit = t;
    if (t > 0)
        rememberedLimit = t;
    secondsLeft = t + 1;
    firstSecondAhead = true;
}

void Hud::resetTime() {
    timeLimit = rememberedLimit;
    secondsLeft = rememberedLimit + 1;
    firstSecondAhead = true;
}

void Hud::addSeconds(int n) {
    secondsLeft += n;
    updateTimeText();
}

void Hud::nextLevel() {
    ++level;
    // Starts from the plain limit without the extra second, so the flag must drop too, or the
    // clock would show one second too few.
    secondsLeft = timeLimit;
    firstSecondAhead = false;
    updateTexts();
}

void Hud::updateTexts() {
    levelText = labelText(u"label_level") + u" " + decimal(level);
    goalText = labelText(u"label_goal") + u" $" + decimal(goal);
    updateTimeText();
}

void Hud::updateTimeText() {
    const int shown = firstSecondAhead ? secondsLeft - 1 : secondsLeft;
    // 65 seconds give 1 and 5, shown as 1:05. Division truncates toward zero, so -1 gives 0
    // minutes and -1 seconds, shown as 0:00.
    int minutes = shown / 60;
    int seconds = shown % 60;
    // Past the end the clock stays on the full minute rather than showing negative seconds.
    if (seconds < 0)
        seconds = 0;
    timeText = labelText(u"label_time") + u"  " + decimal(minutes) + u":" + (seconds < 10 ? u"0" : u"") +
               decimal(seconds);
}

void Hud::setTimed(bool newTimed) {
    timed = newTimed;
    show();
}

bool Hud::isTimed() { return timed; }

// In an untimed game this hides the three level labels instead; the frame counter follows its own
// switch.
void Hud::show() {
    for (TextSprite* label : {timeLabel, levelLabel, goalLabel}) {
        if (timed)
            label->show();
        else
            label->hide();
    }
    if (fpsShown)
        fpsLabel->show();
}

void Hud::hide() {
    // Leaves fpsShown alone, so show brings the counter back if it was on.
    for (TextSprite* label : {goalLabel, timeLabel, levelLabel, fpsLabel})
        label->hide();
}

void Hud::toggleFps() {
    fpsShown = !fpsShown;
    if (fpsShown)
        fpsLabel->show();
    else
        fpsLabel->hide();
}

void Hud::countFrame() { ++frameCount; }

void Hud::clearTimeWarning() { timeLabel->setColor(white); }

void Hud::playWarning() { warningSound->play(); }

bool Hud::tick() {
    if (!timed)
        return false;
    --secondsLeft;
    firstSecondAhead = false;
    updateTimeText();
    // Frames counted since the last tick, which is a rate per second only if ticks come a second
    // apart.
    fps = frameCount;
    frameCount = 0;
    if (fpsShown)
        fpsText = decimal(u"FPS: ", fps);
    // Repeats on every tick from 10 seconds down, so the sound plays once a second. Added time
    // does not turn the label white again; clearTimeWarning does that.
    if (secondsLeft <= warningSeconds) {
        timeLabel->setColor(warningRed);
        playWarning();
    }
    return secondsLeft <= 0;
}
