// The effects' wait: never shorter than asked, and it handles no message.
#include "windows/app/Delay.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace parzella::win {
namespace {

TEST(Delay, EndsOnlyOnceMoreThanTheMillisecondsHavePassed) {
    FineTimerPeriod period;
    for (const int ms : {0, 1, 2, 10, 50}) {
        const std::int64_t t0 = nowUs();
        Delay(ms);
        EXPECT_GT(nowUs() - t0, std::int64_t{ms} * 1000) << ms << " ms";
    }
}

TEST(Delay, LeavesPostedMessagesWaiting) {
    // A window of this thread gets a message posted before the wait; it is still queued after.
    HWND w = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(PostMessageW(w, WM_APP + 7, 0, 0));
    Delay(20);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, w, WM_APP + 7, WM_APP + 7, PM_REMOVE));
    DestroyWindow(w);
}

} // namespace
} // namespace parzella::win
