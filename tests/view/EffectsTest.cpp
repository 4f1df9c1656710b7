// The desktop's wait between effect frames. The frames themselves are tested with the shared
// drawing (tests/core/draw).
#include "desktop/view/Effects.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace parzella;

namespace {

TEST(DelayWait, WaitsMoreThanTheGivenMilliseconds) {
    for (int ms : {0, 1, 10, 50}) {
        const auto t0 = std::chrono::steady_clock::now();
        Delay(ms);
        const auto spent = std::chrono::steady_clock::now() - t0;
        EXPECT_GT(spent, std::chrono::milliseconds(ms)) << ms;
    }
}

} // namespace
