// A new player's game with the tutorial, played step by step as a player plays it: each step's
// prompt answered by doing what it asks, and what the tutorial shows read at any step.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Callout.h"
#include "game/panels/Corral.h"
#include "game/panels/Market.h"
#include "game/panels/PenRequest.h"
#include "game/panels/Thermometer.h"
#include "game/panels/Tutorial.h"
#include "tests/panels/PanelProbe.h"
#include "tests/story/WholeGameTest.h"

// What the tutorial shows: its bubble and its two buttons, where they stand.
struct TutorialLook {
    bool bubbleShown = false;
    int x = 0;
    int y = 0;
    int height = 0;
    int side = 0;
    std::u16string text;
    bool okShown = false;
    int okX = 0;
    int okY = 0;
    bool noShown = false;
    int noX = 0;
    int noY = 0;

    bool operator==(const TutorialLook&) const = default;
};

inline void PrintTo(const TutorialLook& look, std::ostream* out) {
    *out << "bubble " << (look.bubbleShown ? "shown" : "hidden") << " at (" << look.x << ", " << look.y
         << ") height " << look.height << " side " << look.side << " with " << look.text.size() << " letters; OK "
         << (look.okShown ? "shown" : "hidden") << " at (" << look.okX << ", " << look.okY << "); No "
         << (look.noShown ? "shown" : "hidden") << " at (" << look.noX << ", " << look.noY << ")";
}

class TutorialGame : public WholeGameTest {
protected:
    int state() { return app().tutorial ? app().tutorial->getState() : -1; }
    void ok() { clickOption(&PanelProbe::okMenu(*app().tutorial), 0); }

    Sheep* woollySheep() {
        for (Sheep* sheep : app().sheep)
            if (sheep->getWool() > 0)
                return sheep;
        return nullptr;
    }
    Sheep* wantedSheep() {
        PenRequest& request = PanelProbe::request(*app().corral);
        for (Sheep* sheep : app().sheep)
            if (sheep->getName() == request.getWantedName())
                return sheep;
        return nullptr;
    }

    // A new player (never offered the tutorial, no tips) starts the program and a game at the
    // difficulty's option (0 Hard, 1 Normal, 2 Easy): the tutorial's offer is up.
    void startNewPlayer(int difficultyOption) {
        writeConfig(false);
        start();
        clickOption(app().mainMenu, 0);
        clickOption(app().difficultyMenu, difficultyOption);
        ASSERT_EQ(state(), 2);
    }

    // Does what the tutorial's step asks, as a player would; the tutorial moves on.
    void takeStep() {
        Application& game = app();
        const int step = state();
        switch (step) {
        case 2:  // the offer, taken
        case 3:  // pages of text
        case 4:
        case 5:
        case 6:
        case 7:
        case 22:  // the corral opens
        case 26:  // the end
            ok();
            break;
        case 8:
            clickOption(game.buyToolbar, 1);  // the sheep
            break;
        case 9:
            click(300, 500);
            break;
        case 10:
            clickOption(game.buyToolbar, 2);  // grass
            break;
        case 11: {
            Sprite* mud = game.mudPuddles.front();
            click(mud->getX() + mud->getWidth() / 2, mud->getY() + mud->getHeight() / 2);
            break;
        }
        case 12:
            playFor(500);
            clickOption(game.market, Market::shearsOption);
            break;
        case 13:
        case 15:
            if (game.mode != modeShears)
                clickOption(game.market, Market::shearsOption);
            ASSERT_EQ(game.mode, modeShears);
            clickAnimal(woollySheep());
            break;
        case 14: {
            // The pump fills the empty gauge; the next clock second sees it full.
            Thermometer* wool = game.market->getWoolGauge();
            for (int presses = 0; presses < 40 && wool->getCount() < 73; ++presses)
                clickOption(wool->getPump(), 0);
            playUntil([&] { return state() != 14; }, 3000);
            break;
        }
        case 16:
            clickOption(game.buyToolbar, 3);  // the pig
            break;
        case 17:
            click(400, 420);
            break;
        case 18:
            clickOption(game.buyToolbar, 4);  // slop
            break;
        case 19:
            for (Sprite* puddle : game.mudPuddles)
                ASSERT_FALSE(puddle->intersects(495, 415, 505, 425)) << "the slop's place must be clear of mud";
            click(500, 420);
            break;
        case 20:
            clickOption(game.market, Market::cleaverOption);
            break;
        case 21:
            ASSERT_FALSE(game.pigs.empty());
            clickAnimal(game.pigs.front());
            break;
        case 23:
            clickOption(game.corral, Corral::ropeOption);
            break;
        case 24:
            clickAnimal(wantedSheep());
            break;
        case 25:
            if (game.mode != modeCarrying)
                clickAnimal(wantedSheep());
            ASSERT_EQ(game.mode, modeCarrying);
            clickOn(PanelProbe::request(*game.corral).getShownPen());
            break;
        default:
            FAIL() << "the tutorial waits for nothing in state " << step;
        }
        ASSERT_NE(state(), step) << "the tutorial did not move on from step " << step;
    }

    TutorialLook look() {
        TutorialLook seen;
        Tutorial* tutorial = app().tutorial;
        if (!tutorial)
            return seen;
        Callout& bubble = PanelProbe::bubble(*tutorial);
        Menu& okButton = PanelProbe::okMenu(*tutorial);
        Menu& noButton = PanelProbe::noMenu(*tutorial);
        // A hidden button's place does not matter.
        auto place = [](Menu& button, bool x) { return button.isVisible() ? (x ? button.getX() : button.getY()) : 0; };
        return {PanelProbe::isShown(bubble),
                bubble.getX(),
                bubble.getY(),
                bubble.getHeight(),
                PanelProbe::pointerSide(bubble),
                PanelProbe::text(bubble),
                okButton.isVisible(),
                place(okButton, true),
                place(okButton, false),
                noButton.isVisible(),
                place(noButton, true),
                place(noButton, false)};
    }
};
