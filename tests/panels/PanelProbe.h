// What the panels show, read from inside them: their pictures, labels, menus and texts.
#pragma once

#include <string>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/panels/Callout.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/PenRequest.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"

// Gives tests a view of what a panel holds inside: each function takes a panel and hands out a
// member, or a value put together from several. Overloads such as bubble, okMenu and tip are
// chosen by the panel's type. Pointers and references lead to the live objects, so they follow
// later changes and must not be used once their owner has deleted them. No function checks for
// null.
struct PanelProbe {
    // Speech bubbles.
    static Sprite* top(Callout& bubble) { return bubble.top; }
    static Sprite* middle(Callout& bubble) { return bubble.middle; }
    static Sprite* bottom(Callout& bubble) { return bubble.bottom; }
    static TextSprite* label(Callout& bubble) { return bubble.label; }
    static const std::u16string& text(Callout& bubble) { return bubble.text; }
    static int pointerSide(Callout& bubble) { return bubble.pointerSide; }
    // Pictures and label are separate sprites, so one visible without the other counts as not
    // shown. The top picture stands for the middle and bottom ones, which are not looked at.
    static bool isShown(Callout& bubble) { return bubble.top->isVisible() && bubble.label->isVisible(); }

    // The corral and its request.
    static PenRequest& request(Corral& corral) { return *corral.penRequest; }
    // Differs from isVisible: a corral hidden between levels is still open, and closing one leaves
    // its visibility as it was.
    static bool isOpen(Corral& corral) { return corral.isOpen; }
    static Sprite* menuTop(Corral& corral) { return corral.menuTop; }
    static Sprite* redArrow(Corral& corral) { return corral.redArrow; }
    static Sprite* pigPen(PenRequest& request) { return request.pigPen; }
    static Sprite* sheepPen(PenRequest& request) { return request.sheepPen; }
    static Callout& bubble(PenRequest& request) { return *request.callout; }

    // The tutorial.
    static Callout& bubble(Tutorial& tutorial) { return *tutorial.callout; }
    static Menu& okMenu(Tutorial& tutorial) { return *tutorial.okMenu; }
    static Menu& noMenu(Tutorial& tutorial) { return *tutorial.noMenu; }

    // The tips dialog.
    static TextSprite* tipLabel(TipsDialog& dialog) { return dialog.tipLabel; }
    static const std::u16string& tip(TipsDialog& dialog) { return dialog.tipText; }
    static Menu& okMenu(TipsDialog& dialog) { return *dialog.okMenu; }
    static Menu& showTipsMenu(TipsDialog& dialog) { return *dialog.showTipsMenu; }

    // The score card: its ten labels in the order they are tabled, and its pictures.
    static TextSprite* levelCaption(ScoreCard& card) { return card.levelCaption; }
    static TextSprite* levelValue(ScoreCard& card) { return card.levelValue; }
    static TextSprite* cashCaption(ScoreCard& card) { return card.cashCaption; }
    static TextSprite* cashValue(ScoreCard& card) { return card.cashValue; }
    static TextSprite* goalCaption(ScoreCard& card) { return card.goalCaption; }
    static TextSprite* goalValue(ScoreCard& card) { return card.goalValue; }
    static TextSprite* totalCaption(ScoreCard& card) { return card.totalCaption; }
    static TextSprite* totalValue(ScoreCard& card) { return card.totalValue; }
    static TextSprite* tipCaption(ScoreCard& card) { return card.tipCaption; }
    static TextSprite* tipLabel(ScoreCard& card) { return card.tipLabel; }
    static Sprite* underline(ScoreCard& card) { return card.underlineSprite; }
    static Menu& continueMenu(ScoreCard& card) { return *card.continueMenu; }
    // Nine texts joined by eight bars, each caption before its value. An empty text still keeps
    // its place, as two bars in a row. The tip's own text is left out and read through tip.
    static std::u16string texts(ScoreCard& card) {
        return card.levelCaptionText + u"|" + card.levelValueText + u"|" + card.cashCaptionText + u"|" +
               card.cashValueText + u"|" + card.goalCaptionText + u"|" + card.goalValueText + u"|" +
               card.totalCaptionText + u"|" + card.totalValueText + u"|" + card.tipCaptionText;
    }
    static const std::u16string& tip(ScoreCard& card) { return card.tipText; }

    // The general store.
    static Menu& itemsMenu(GeneralStore& store) { return *store.itemsMenu; }
    static Menu& nextLevelMenu(GeneralStore& store) { return *store.nextLevelMenu; }
    // The item indexes the array unchecked, so it must lie in 0 to itemCount - 1. The text reads
    // like "...$248"; whether it is on screen is for priceLabel to tell.
    static const std::u16string& priceText(GeneralStore& store, int item) { return store.priceTexts[item]; }
    static TextSprite* priceLabel(GeneralStore& store, int item) { return store.priceLabels[item]; }
    // The text the store shows, not the purse, so a test can tell whether a purchase refreshed it.
    static const std::u16string& cashText(GeneralStore& store) { return store.storeCashText; }
    static Sprite* description(GeneralStore& store, int item) { return store.descriptions[item]; }
    // The store's own list, not a copy: the next opening empties it, so its sprites must not be
    // kept across visits.
    static const std::list<Sprite*>& icons(GeneralStore& store) { return store.boughtIcons; }
    static Sprite* background(GeneralStore& store) { return store.storeBackground; }
};
