/*
 * Checks two pure functions against worked values: the text of a game time in milliseconds, and
 * the picture to show at a given animation tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "apps/shell/DisplayTexts.h"
#include "apps/shell/FormatTime.h"

// For example, 59500 ms plus 500 gives 60 whole seconds, hence 01:00. Without hours the minutes
// run past 59.
TEST(FormatTime, RoundsHalfASecondUpAndPadsToTwoDigits) {
    struct Case {
        uint32_t ms;
        bool withHours;
        const char* text;
    } cases[] = {
        {0, false, "00:00"},
        {499, false, "00:00"},
        {500, false, "00:01"},
        {59500, false, "01:00"},
        {450000, false, "07:30"},
        {3600000, false, "60:00"},
        {4502000, false, "75:02"},
        {0, true, "0:00:00"},
        {3600000, true, "1:00:00"},
        {3909000, true, "1:05:09"},
        {36000000, true, "10:00:00"},
        // The sum wraps in 32 bits like the tick counter it comes from.
        {0xFFFFFFFFu, false, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime(c.ms, c.withHours), c.text) << c.ms << " " << c.withHours;
}

// Three frames make a cycle of six ticks in which both end frames show twice, so tick 6 starts
// again at 0.
TEST(ThinkFrameIndex, RunsForwardThenBackward) {
    std::vector<int> frames;
    for (int tick = 0; tick < 8; ++tick)
        frames.push_back(ThinkFrameIndex(tick, 3));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1}));
    EXPECT_EQ(ThinkFrameIndex(5, 2), 1); // 0, 1, 1, 0, 0, 1
    EXPECT_EQ(ThinkFrameIndex(7, 0), 0); // no frames loaded: nothing to divide by
}
