// The strip of labels at the bottom of the play screen and the level clock behind it: the cash
// goal, the time left, the level number and the optional frame counter.
#pragma once

#include <string>

#include "platform/types.h"

class BitmapFont;
class Engine;
class Sample;
class TextSprite;

class Hud {
public:
    Hud(Engine* engine, BitmapFont* font);

    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    int getLevel();
    int getSecondsLeft();
    int getGoal();
    // The time the level was given: the last limit above zero (a met corral request leaves the
    // clock one second, not the level a time of zero).
    int getLevelTime();
    Tick getNextSecond();
    void setNextSecond(Tick tick);

    // Back before the first level; the label is left as it is.
    void resetLevel();
    void setGoal(int newGoal);
    // Leaves one second more than the limit on the count, for the level's first clock second,
    // which shows the limit itself; until then the clock shows the limit too, never the second more.
    void setTimeLimit(int t);
    // The last limit above zero again, for a restarted level, counted as setTimeLimit counts it.
    void resetTime();
    void addSeconds(int n);
    void nextLevel();
    void updateTexts();
    void setTimed(bool newTimed);
    bool isTimed();
    void show();
    void hide();
    void toggleFps();
    void countFrame();
    void clearTimeWarning();
    void playWarning();
    // One clock second; true when the time has run out.
    bool tick();

    // Inspection of what the strip shows.
    const std::u16string& getGoalText() const { return goalText; }
    const std::u16string& getTimeText() const { return timeText; }
    const std::u16string& getLevelText() const { return levelText; }
    const std::u16string& getFpsText() const { return fpsText; }
    TextSprite* getGoalLabel() const { return goalLabel; }
    TextSprite* getTimeLabel() const { return timeLabel; }
    TextSprite* getLevelLabel() const { return levelLabel; }
    TextSprite* getFpsLabel() const { return fpsLabel; }

    static constexpr DWORD white = 0xFFFFFFFF;
    static constexpr DWORD warningRed = 0xFFFF0000;
    static constexpr int warningSeconds = 10;

private:
    // Rewrites the time text from the seconds left.
    void updateTimeText();

    int level;
    int secondsLeft;
    int goal;
    int timeLimit;
    int rememberedLimit;
    // The count holds the second more that setTimeLimit and resetTime leave for the level's first
    // clock second: the clock shows one second less than the count until that second comes.
    bool firstSecondAhead;
    int frameCount;
    int fps;
    bool fpsShown;
    bool timed;
    TextSprite* goalLabel;
    TextSprite* timeLabel;
    TextSprite* levelLabel;
    TextSprite* fpsLabel;
    // The labels show these buffers.
    std::u16string goalText;
    std::u16string timeText;
    std::u16string levelText;
    std::u16string fpsText;
    Tick nextSecond;
    Sample* warningSound;
};
