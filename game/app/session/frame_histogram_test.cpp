/*
 * Checks the percentile, worst-frame and over-budget figures on chosen durations, and that the
 * resident memory reads as positive.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/app/session/session_runner.h"

namespace game::app::session {
namespace {

using namespace std::chrono_literals;

TEST(FrameHistogramTest, PercentilesReadTheBucketsAndTheWorstFrameIsExact) {
    FrameHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0ns);
    // 98 frames of 1.005 ms, one of 3.2 ms and one of 40 ms (past the last bucket).
    for (int i = 0; i < 98; ++i) histogram.Add(1005us);
    histogram.Add(3200us);
    histogram.Add(40ms);
    EXPECT_EQ(histogram.Count(), 100);
    EXPECT_EQ(histogram.Percentile(0.5), 1010us);
    EXPECT_EQ(histogram.Percentile(0.98), 1010us);
    // The 99th of 100 frames is the 3.2 ms one; it lies on its bucket's lower edge, and the upper
    // edge is reported.
    EXPECT_EQ(histogram.Percentile(0.99), 3210us);
    EXPECT_EQ(histogram.Percentile(1.0), 40ms);
    EXPECT_EQ(histogram.Worst(), 40ms);
    EXPECT_EQ(histogram.OverBudget(), 1);
}

TEST(FrameHistogramTest, APercentileNeverPassesTheWorstFrame) {
    FrameHistogram histogram;
    histogram.Add(1001us);
    // The bucket's upper edge would be 1010 us, so the worst frame caps it.
    EXPECT_EQ(histogram.Percentile(0.5), 1001us);
    EXPECT_EQ(histogram.OverBudget(), 0);
    // A frame of exactly the budget would not count.
    histogram.Add(kFrameBudget + 1ns);
    EXPECT_EQ(histogram.OverBudget(), 1);
}

TEST(ResidentBytesTest, ReadsThisProcessesMemory) { EXPECT_GT(ResidentBytes(), 0); }

}  // namespace
}  // namespace game::app::session
