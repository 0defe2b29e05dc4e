#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation.h"

namespace {

std::vector<int> ticks(Animation& animation, int count) {
    std::vector<int> results;
    for (int i = 0; i < count; ++i)
        results.push_back(animation.step());
    return results;
}

Animation fourFrames(int steps, bool repeat = true, int times = 0) {
    Animation animation("images\\strip.png", repeat, times);
    for (int i = 0; i < 4; ++i)
        animation.addFrame(steps);
    return animation;
}

struct StepCase {
    int steps;
    std::vector<int> expected;
};

TEST(AnimationTest, StepSequences) {
    // Frame 0 stays one tick longer at the very start: the first tick counts from zero,
    // every later frame counts its first tick as it appears.
    const StepCase cases[] = {
        {3, {0, 0, 1, 1, 2, 2, 3, 3, -1, 0, 1, 1}},
        {1, {1, 2, 3, -1, 1, 2, 3, -1}},
        {2, {0, 1, 2, 3, -1, 1, 2, 3, -1}},
    };
    for (const StepCase& c : cases) {
        Animation animation = fourFrames(c.steps);
        EXPECT_EQ(ticks(animation, static_cast<int>(c.expected.size())), c.expected) << "steps " << c.steps;
    }
}

TEST(AnimationTest, FramesMayStayDifferentTimes) {
    Animation animation("walk.png", true, 0);
    animation.addFrame(1);
    animation.addFrame(3);
    EXPECT_EQ(animation.getFrameCount(), 2);
    // Frame 1 shows on the tick it appears and one more, then the wrap takes its third.
    EXPECT_EQ(ticks(animation, 6), (std::vector<int>{1, 1, -1, 1, 1, -1}));
    EXPECT_EQ(animation.getCurrentFrame(), 0);
    EXPECT_STREQ(animation.getFile(), "walk.png");
}

TEST(AnimationTest, FinishingAfterItsPlays) {
    Animation once = fourFrames(1, false, 0);
    ticks(once, 3);
    EXPECT_FALSE(once.isFinished());
    EXPECT_EQ(once.step(), -1);
    EXPECT_TRUE(once.isFinished());
    // A finished animation goes on cycling.
    EXPECT_EQ(once.step(), 1);

    Animation thrice = fourFrames(1, false, 3);
    ticks(thrice, 8);
    EXPECT_FALSE(thrice.isFinished());
    ticks(thrice, 4);
    EXPECT_TRUE(thrice.isFinished());

    Animation looping = fourFrames(1, true, 1);
    ticks(looping, 40);
    EXPECT_FALSE(looping.isFinished());
}

}  // namespace
