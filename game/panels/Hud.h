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
    Tick getNextSecond();
    void setNextSecond(Tick tick);

    // Back before the first level; the label is left as it is.
    void resetLevel();
    void setGoal(int newGoal);
    // Leaves one second more than the limit, so the first clock second shows the limit itself.
    void setTimeLimit(int t);
    // The last limit above zero again, for a restarted level.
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
