// The one place where a failed command is caught: what a handler throws goes to the error sink,
// the message counts as handled, and the window goes on.
#include "windows/app/Window.h"
#include "core/records/IniStore.h"

#include <gtest/gtest.h>

#include <string>

namespace parzella::win {
namespace {

// A window whose handlers of WM_APP and WM_CLOSE fail as a refused settings write does.
class Failing : public Window {
public:
    void create() {
        registerClass(GetModuleHandleW(nullptr), L"TFailingTest");
        createWindow(GetModuleHandleW(nullptr), L"TFailingTest", L"", WS_POPUP, 0, 0, 0, 10, 10, nullptr);
    }
    int handled = 0;

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_APP || msg == WM_CLOSE) throw SettingsWriteError("cannot write sound");
        if (msg == WM_APP + 1) {
            ++handled;
            return 42;
        }
        return Window::handle(msg, wParam, lParam);
    }
};

class ErrorBoundary : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Window::errorSink;
        Window::errorSink = [this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                caught.push_back(ex.what());
            }
        };
        w.create();
        ASSERT_NE(w.hwnd(), nullptr);
    }
    void TearDown() override { Window::errorSink = saved; }

    std::function<void(std::exception_ptr)> saved;
    std::vector<std::string> caught;
    Failing w;
};

TEST_F(ErrorBoundary, AFailedHandlerIsReportedOnceAndTheWindowGoesOn) {
    EXPECT_EQ(SendMessageW(w.hwnd(), WM_APP, 0, 0), 0);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0], "cannot write sound");
    EXPECT_EQ(SendMessageW(w.hwnd(), WM_APP + 1, 0, 0), 42);
    EXPECT_EQ(w.handled, 1);
}

TEST_F(ErrorBoundary, AFailedCloseLeavesTheWindowOpen) {
    // Windows' own handling of WM_CLOSE destroys the window; after a failed close it must not run.
    SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(caught.size(), 1u);
    EXPECT_TRUE(IsWindow(w.hwnd()));
}

TEST_F(ErrorBoundary, GuardedWorkReportsWhatItThrows) {
    Window::guarded([] { throw SettingsWriteError("cannot write back"); });
    Window::guarded([] {});
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0], "cannot write back");
}

} // namespace
} // namespace parzella::win
