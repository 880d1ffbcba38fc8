// The bound on the toolkit's teardown: a teardown that hangs past it ends the
// process with the status given, one that finishes leaves the process alone.
// The expectations are the statuses written here, seen from a forked child.
#include "app/TeardownLimit.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using vantrel::app::TeardownLimit;

TEST(TeardownLimitDeathTest, AHangingTeardownEndsWithTheStatusGiven) {
    EXPECT_EXIT(
        {
            const TeardownLimit limit(100ms, 7);
            std::this_thread::sleep_for(60s);  // stands for Qt waiting forever
            std::exit(1);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(TeardownLimitDeathTest, ATeardownInTimeEndsAsItWould) {
    EXPECT_EXIT(
        {
            { const TeardownLimit limit(10s, 7); }
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
