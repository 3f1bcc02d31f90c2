/*
 * Checks that nested WorkMeter scopes share out the time that passes instead of counting it twice,
 * and that each scope opened counts as one entry of its kind.
 */
#include "WorkMeter.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

qint64 nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An inner scope's time counts for its own kind only, so the kinds add up to no more than
// the time that passed.
TEST(WorkMeterTest, NestedScopesCountEachMomentOnce) {
    constexpr auto Pause = std::chrono::milliseconds(20);
    // The totals are not tied to one meter object, so only the difference from here on belongs to
    // this test.
    const WorkTotals before = WorkMeter::totals();
    const qint64 start = nowNanoseconds();
    {
        WorkMeter outer(WorkKind::HTTPWait);
        std::this_thread::sleep_for(Pause);
        {
            WorkMeter inner(WorkKind::Painting);
            std::this_thread::sleep_for(Pause);
        }
        // Opened without a pause, so it adds a second Painting entry but hardly any time.
        WorkMeter second(WorkKind::Painting);
    }
    const qint64 elapsed = nowNanoseconds() - start;
    const WorkTotals spent = WorkMeter::totals() - before;

    const qint64 pause = std::chrono::nanoseconds(Pause).count();
    EXPECT_GE(spent.nanoseconds(WorkKind::HTTPWait), pause);
    EXPECT_GE(spent.nanoseconds(WorkKind::Painting), pause);
    // About 40 ms pass. If the inner pause also counted for the outer scope, the sum would be
    // about 60 ms and exceed that.
    EXPECT_LE(spent.nanoseconds(WorkKind::HTTPWait) + spent.nanoseconds(WorkKind::Painting),
              elapsed);
    EXPECT_EQ(spent.entries(WorkKind::HTTPWait), 1);
    EXPECT_EQ(spent.entries(WorkKind::Painting), 2);
    EXPECT_EQ(spent.entries(WorkKind::SQL), 0);
}

} // namespace
