// The tool cursor on the pointer, the bone under it, and dragging the bone.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "tests/harness/GameHarness.h"

namespace {

class CursorTest : public GameTest {
protected:
    void SetUp() override {
        start();
        startPlaying();
    }
    // The bone's centre.
    std::pair<int, int> boneCentre() {
        Sprite* bone = app().bone;
        return {bone->getX() + bone->getWidth() / 2, bone->getY() + bone->getHeight() / 2};
    }
};

TEST_F(CursorTest, TheToolInHandFollowsThePointer) {
    selectTool(modeCleaver);
    moveTo(300, 250);
    Sprite* axe = app().axeCursor;
    EXPECT_TRUE(axe->isVisible());
    EXPECT_EQ(axe->getX() + axe->getWidth() / 2, 300);
    EXPECT_EQ(axe->getY() + axe->getHeight() / 2, 250);
    EXPECT_FALSE(app().noCursor->isVisible());
}

// Over the bone no tool shows; the bone lights up instead.
TEST_F(CursorTest, OverTheBoneNoToolShows) {
    placeDog(300, 300);
    selectTool(modePlacePig);
    moveTo(380, 310);
    EXPECT_FALSE(app().pigCursor->isVisible());
    EXPECT_TRUE(shows(app().bone, "images\\dog\\boneHighlight.png"));
    EXPECT_EQ(app().bone->getLayer(), 101);
    moveTo(500, 400);
    EXPECT_TRUE(app().pigCursor->isVisible());
    EXPECT_TRUE(shows(app().bone, "images\\dog\\bone.png"));
    EXPECT_EQ(app().bone->getLayer(), 20);
}

// A hidden bone is not looked at.
TEST_F(CursorTest, AHiddenBoneLetsTheToolShow) {
    placeDog(300, 300);
    app().bone->hide();
    selectTool(modePlacePig);
    moveTo(380, 310);
    EXPECT_TRUE(app().pigCursor->isVisible());
}

TEST_F(CursorTest, TheDraggedBoneFollowsThePointer) {
    placeDog(300, 300);
    click(380, 310);
    ASSERT_EQ(app().mode, modeDragBone);
    moveTo(500, 400);
    EXPECT_EQ(boneCentre(), std::make_pair(500, 400));
    EXPECT_TRUE(app().bone->isVisible());
}

// Pushed into the buy bar, the bone slides along it: only the free axis follows the pointer.
TEST_F(CursorTest, TheBoneSlidesAlongTheBar) {
    placeDog(300, 300);
    click(380, 310);
    moveTo(500, 400);
    moveTo(30, 350);
    EXPECT_EQ(boneCentre(), std::make_pair(500, 350));
}

// The corner right of x 886 below y 140 is closed to the bone.
TEST_F(CursorTest, TheBoneKeepsOutOfTheCorner) {
    placeDog(300, 300);
    click(380, 310);
    moveTo(800, 300);
    moveTo(960, 250);
    EXPECT_EQ(boneCentre(), std::make_pair(800, 250));
}

TEST_F(CursorTest, HidingTheCursorsLeavesTheNoEntrySign) {
    app().noCursor->show();
    for (Sprite* cursor : {app().pigCursor, app().ropeCursor, app().axeCursor})
        cursor->show();
    app().hideCursors();
    for (Sprite* cursor : {app().pigCursor, app().ropeCursor, app().axeCursor})
        EXPECT_FALSE(cursor->isVisible());
    EXPECT_TRUE(app().noCursor->isVisible());
}

TEST_F(CursorTest, CancellingAToolHidesItAndFreesThePointer) {
    selectTool(modeShears);
    moveTo(300, 300);
    app().cancelTool();
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_FALSE(app().shearsCursor->isVisible());
}

TEST_F(CursorTest, CarryingWithNothingOnTheRopeGoesBackToThePointer) {
    app().mode = modeCarrying;
    moveTo(300, 300);
    EXPECT_EQ(app().mode, modePointer);
}

}  // namespace
