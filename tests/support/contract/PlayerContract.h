// The player's contract: the game's own rules, checked on the whole Application after every pass
// of the main loop, whatever the player did. The soak's random player and every whole-game story
// run under it, so that a fault which crashes nothing (a save overwritten, a level without its
// clock, a clock that runs ahead of play, an animal stuck on the rope, a splash over the pasture,
// a sale paid twice, a screen that no longer says what the game is doing) fails at the pass where
// it shows, naming the rule, the seed and the pass.
//
// The contract looks only at what the game shows and holds, before and after each pass, and at
// what the player typed in it; it never drives the game.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "tests/soak/EngineLists.h"

class Animal;
class Application;
class Dollar;

class PlayerContract {
public:
    // The game is watched from its first pass; its saved games live in `saveFolder` (the run's own
    // player folder); `seed` names the run in every message.
    PlayerContract(Application& game, std::filesystem::path saveFolder, unsigned int seed);

    // Around each pass: the state the pass starts from, then every rule on what it left. The
    // characters typed in the pass (for the developer keys) go with the second call. The first
    // rule broken is reported (once) and the contract then stays quiet.
    void beforePass();
    void afterPass(const std::string& typed);

    // What a rule found: its message (empty when the rule holds) and, when the breach is the sign
    // of a fault known and being mended, that fault's name.
    struct Breach {
        Breach(const char* text = "") : message(text) {}
        Breach(std::string text, const char* known = nullptr) : message(std::move(text)), fault(known) {}
        std::string message;
        const char* fault = nullptr;
    };

    // One method per rule.
    Breach checkRope() const;
    Breach checkHover() const;
    Breach checkClock(const std::string& typed) const;
    // The level clock keeps pace with play: since the clock was last set, the seconds it counted
    // are at most the seconds of play that nothing held, plus one.
    Breach checkClockPace(const std::string& typed);
    Breach checkMoney(const std::string& typed) const;
    Breach checkSavedGame() const;
    Breach checkScreen() const;
    // While a level is in play its standing parts are on screen: the buy bar, the market, the HUD
    // (its time, goal and level in timed play alone), the cash and the hint line.
    Breach checkStandingParts() const;
    // A button of the bar, the market or the corral shows pressed exactly while its tool is in hand.
    Breach checkPressedButtons() const;
    // A tool's cursor shows only while its tool is in hand.
    Breach checkToolCursors() const;
    // The corral shows a request only while it is open and its level is not over (never under the
    // score card or the game-over menu), and the red arrow to it only while an animal is on the rope.
    Breach checkCorralSigns() const;
    Breach checkTutorial(const std::string& typed) const;
    // The tutorial's bubble shows only over play: never beside a menu, a question, the score card
    // or a tips dialog (the tutorial's game opens none).
    Breach checkTutorialBubble() const;
    // One dialog at a time: no tips dialog is on screen with a tutorial bubble that waits for an
    // answer (the offer, a step with OK or No).
    Breach checkOneDialog() const;
    // The HUD's clock never shows more than the level's time (the developer's key that adds time
    // aside, until the clock is set anew).
    Breach checkClockShown(const std::string& typed) const;
    // While a level is over (its score card, the game-over menu), no pig or sheep is left off the
    // pasture: one held over the panels on the rope was put down when the level ended.
    Breach checkPasture() const;
    Breach checkLists();

    // The known faults whose breaches were seen and, while their mend is awaited, not failed:
    // each with the number of passes that showed it and the first message.
    struct Awaited {
        long passes = 0;
        std::string first;
    };
    const std::map<std::string, Awaited>& awaitedFaults() const { return awaited; }

    // What the run has seen: passes checked, rules checked, and the first broken rule ("" when none).
    long passesChecked() const { return passes; }
    long rulesChecked() const { return rules; }
    const std::string& brokenRule() const { return broken; }
    // The furthest the sprite and text lists grew beyond what the pasture accounts for.
    long worstSpriteGrowth() const { return worstSprites; }
    long worstTextGrowth() const { return worstTexts; }

    // How far the lists may grow beyond their size on the first pass, once the animals, fences,
    // mud and coins are accounted for: the most that the screens and dialogs ever show at once
    // (titles, overlay, splash, prompt, tips, score card, hover marks) with room to spare, and far
    // below what a leak of one item per screen adds up to over a run.
    static constexpr long spriteAllowance = 30;
    static constexpr long textAllowance = 30;
    static constexpr long cursorAllowance = 3;
    static constexpr long menuAllowance = 10;
    static constexpr long sampleAllowance = 6;

private:
    // What the rules compare across a pass.
    struct Snapshot {
        // The test clock when the snapshot was taken.
        Tick tick = 0;
        int mode = 0;
        bool paused = true;
        bool held = true;
        std::string holder;
        // The device is ready (the window neither minimised nor out of focus): the level clock
        // is held while it is not, as it is under the pause menu.
        bool deviceReady = true;
        bool levelOnScreen = false;
        bool pressing = false;
        bool noGameInProgress = true;
        int tutorialState = -1;
        // The state of the tutorial put aside under the pause menu (-1 for none).
        int tutorialAside = -1;
        bool scoreCard = false;
        bool difficultyMenu = false;
        bool skipLevel = false;
        float difficulty = 0.0f;
        int cash = 0;
        int goal = 0;
        int level = 0;
        int secondsLeft = 0;
        bool timed = false;
        // The corral's request is met: the level ends at the next clock second.
        bool requestDone = false;
        // An animal is on the rope.
        bool onRope = false;
        bool meatDouble = false;
        bool woolDouble = false;
        // The wool gauge's charge, which a sale with the shears spends.
        int woolCharge = 0;
        std::map<const Dollar*, int> coins;
        std::map<const Animal*, int> animalValues;
        std::map<const Animal*, int> sheepWool;
        std::array<bool, 5> bought{};
        std::array<int, 5> storePrices{};
        std::map<std::string, std::string> saveFiles;
    };

    Snapshot capture() const;
    // The level clock is held: something holds play, or the device is not ready.
    static bool clockHeld(const Snapshot& at) { return at.held || !at.deviceReady; }
    // What holds play now, or null: the title, the pause menu, a question, a tips dialog, the
    // score card, the store, game over (or the developer's pause key).
    const char* holder() const;
    // A game began in this pass (from the title, or the game that follows the tutorial).
    bool gameStartedInPass() const;
    // The developer's time keys, a new game or the return to the title set the clock in this pass.
    bool clockKeysInPass(const std::string& typed) const;
    // The tutorial handed its game over to the player's in this pass.
    bool handedOverInPass() const;
    // The step of the lesson the tutorial stands at: its own state, the state of the tutorial put
    // aside under the pause menu, or the step a question is asked over; -1 without a tutorial.
    int lessonStep() const;
    std::string where() const;
    void report(const std::string& rule, const std::string& message);

    Application& game;
    std::filesystem::path saveFolder;
    unsigned int seed;
    Snapshot before;
    Snapshot after;
    bool watching = false;
    // Untimed was picked on the difficulty menu for the game in play.
    bool untimedChosen = false;
    // The game in play is the tutorial (from Instructions or the offer accepted), up to its end
    // (its last OK, or the store after its level left).
    bool tutorialGame = false;
    // The tutorial is over (state 0) and the game it hands over has not begun: leaving saves
    // that game as it will start, with the starting cash.
    bool handOverPending = false;
    // The pace of the level clock: the tick of the last pass watched, the play (time from one
    // pass to the next that began with nothing holding play) and the clock seconds since the
    // clock was last set, and the play since the last clock second.
    std::optional<Tick> lastPassTick;
    Tick playSinceClockSet = 0;
    int secondsSinceClockSet = 0;
    Tick playSinceSecond = 0;
    soak::EngineCounts baseline;
    bool baselineTaken = false;
    long passes = 0;
    long rules = 0;
    long worstSprites = 0;
    long worstTexts = 0;
    std::string broken;
    std::map<std::string, Awaited> awaited;
    // The awaited fault after which the game left the rules' course, or null.
    const char* derailedBy = nullptr;
    // A step of the tutorial that waits for a tool's use, reached by the developer's key that
    // steps the tutorial on without the tool ever taken up (-1 for none). It stays so while the
    // tutorial is put aside under the pause menu or asks a question over it, until the tutorial
    // leaves the step.
    int keyedToolStep = -1;
    // The developer's key added time to the level's clock, which has not been set anew since.
    bool timeAddedByKey = false;
};
