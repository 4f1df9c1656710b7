// The main window's place in "MainForm": the stored text, kept and restored through the system's
// window placement, damaged texts, and places on screens that are gone.
#include "windows/store/WindowPlace.h"
#include "core/records/IniStore.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace parzella::win {
namespace {

struct TextCase {
    const char* text;
    std::optional<POINT> topLeft;
};

TEST(StoredPlace, OnlySevenFieldsTaggedTwoHundredWithWholeNumbersAreUsable) {
    const std::vector<TextCase> cases = {
        {"200,0,1,10,20,30,40", POINT{10, 20}},
        {"200,2,7,-1930,-5,-1390,415", POINT{-1930, -5}},
        {"200,0,1,10,20,30,40,", POINT{10, 20}}, // a trailing comma adds no field
        {"200,0,1, 10,20 ,30,40", POINT{10, 20}},
        {"200,,1,10,20,30,40", POINT{10, 20}}, // fields 2 and 3 are not applied
        {"200,0,1,10,20,30", std::nullopt},
        {"200,0,1,10,20,30,40,50", std::nullopt},
        {"201,0,1,10,20,30,40", std::nullopt},
        {"200,0,1,,20,30,40", std::nullopt},
        {"200,0,1,10,20,30,x", std::nullopt},
        {"200,0,1,10,2147483648,30,40", std::nullopt},
        {"", std::nullopt},
        {",,,,,,", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = storedTopLeft(c.text);
        ASSERT_EQ(got.has_value(), c.topLeft.has_value());
        if (got) {
            EXPECT_EQ(got->x, c.topLeft->x);
            EXPECT_EQ(got->y, c.topLeft->y);
        }
    }
}

TEST(StoredPlace, FarEdgesAreBoundedSoTheWindowsFarEdgeStaysInRange) {
    const auto p = storedTopLeft("200,0,1,2147483000,-2147483000,0,0");
    ASSERT_TRUE(p);
    EXPECT_LT(p->x, 1 << 25);
    EXPECT_GT(p->y, -(1 << 25));
}

struct ClampCase {
    const char* what;
    RECT rect;
    POINT expected;
};

TEST(StoredPlace, ARectangleIsMovedIntoTheAreaRightAndBottomFirst) {
    const RECT area{0, 0, 1280, 994};
    const std::vector<ClampCase> cases = {
        {"inside", {100, 50, 640, 470}, {100, 50}},
        {"beyond the right edge", {1000, 50, 1540, 470}, {740, 50}},
        {"below the bottom", {100, 900, 640, 1320}, {100, 574}},
        {"left of the left edge", {-300, 50, 240, 470}, {0, 50}},
        {"above the top", {100, -80, 640, 340}, {100, 0}},
        {"wider and taller than the area: the top left wins", {500, 500, 2000, 1600}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT p = clampInto(c.rect, area);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

// A top-level window of the main window's kind, made hidden, as the game makes it before its
// first show. Windows need a display: under Wine without one, these tests are skipped.
class WindowPlaceTest : public ::testing::Test {
protected:
    static constexpr int Width = 540, Height = 420;
    void SetUp() override {
        hwnd = CreateWindowExW(0, L"STATIC", L"Parzella",
                               WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, Width, Height,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!hwnd) GTEST_SKIP() << "no window can be made here (no display)";
    }
    void TearDown() override {
        if (hwnd) DestroyWindow(hwnd);
    }
    POINT topLeft() const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return POINT{r.left, r.top};
    }
    static RECT workArea() {
        RECT r{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }
    HWND hwnd = nullptr;
    MemoryIniStore ini;
};

TEST_F(WindowPlaceTest, APlaceKeptIsWhereTheWindowOpensNextTime) {
    SetWindowPos(hwnd, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ini.values["common/MainFormColor"] = "old";
    ini.values["common/MainFormFont"] = "old";
    storeWindowPlace(hwnd, ini);

    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    ASSERT_TRUE(GetWindowPlacement(hwnd, &place));
    EXPECT_EQ(ini.values["common/MainForm"], "200," + std::to_string(place.flags) + "," +
                                                 std::to_string(place.showCmd) + "," +
                                                 std::to_string(place.rcNormalPosition.left) + "," +
                                                 std::to_string(place.rcNormalPosition.top) + "," +
                                                 std::to_string(place.rcNormalPosition.right) + "," +
                                                 std::to_string(place.rcNormalPosition.bottom));
    EXPECT_EQ(place.rcNormalPosition.right - place.rcNormalPosition.left, Width);
    EXPECT_FALSE(ini.values.contains("common/MainFormColor"));
    EXPECT_FALSE(ini.values.contains("common/MainFormFont"));

    // The next start: a window made elsewhere goes back there, and stays hidden until its first show.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    restoreWindowPlace(hwnd, ini);
    EXPECT_EQ(topLeft().x, 123);
    EXPECT_EQ(topLeft().y, 77);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowPlaceTest, OnlyTheStoredLeftAndTopAreApplied) {
    ini.values["common/MainForm"] = "200,0,3,40,60,41,61";
    restoreWindowPlace(hwnd, ini);
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, Width);
    EXPECT_EQ(r.bottom - r.top, Height);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowPlaceTest, AMissingOrDamagedPlaceCentresTheWindowOnTheScreen) {
    const int x = (GetSystemMetrics(SM_CXSCREEN) - Width) / 2,
              y = (GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
    for (const char* text : {"", "201,0,1,40,60,580,480", "200,0,1,40,60,580", "200,0,1,abc,60,580,480"}) {
        SCOPED_TRACE(text);
        SetWindowPos(hwnd, nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (*text) ini.values["common/MainForm"] = text;
        restoreWindowPlace(hwnd, ini);
        EXPECT_EQ(topLeft().x, x);
        EXPECT_EQ(topLeft().y, y);
    }
}

struct GoneCase {
    const char* what;
    int left, top;
};

TEST_F(WindowPlaceTest, APlaceOnAScreenThatIsGoneComesBackOnTheNearestScreen) {
    const RECT work = workArea();
    const std::vector<GoneCase> cases = {
        {"far right and above: a second monitor unplugged", 5000, -3000},
        {"far left", -9000, 300},
        {"below", 200, 8000},
        {"half off the right edge", work.right - 100, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ini.values["common/MainForm"] = "200,0,1," + std::to_string(c.left) + "," + std::to_string(c.top) +
                                        "," + std::to_string(c.left + Width) + "," +
                                        std::to_string(c.top + Height);
        restoreWindowPlace(hwnd, ini);
        RECT r{};
        GetWindowRect(hwnd, &r);
        EXPECT_TRUE(MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr);
        EXPECT_GE(r.left, work.left);
        EXPECT_GE(r.top, work.top);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
        // Moved only as far as it takes: the edge nearest to where it was.
        if (c.left + Width > work.right) {
            EXPECT_EQ(r.right, work.right);
        }
        if (c.left < work.left) {
            EXPECT_EQ(r.left, work.left);
        }
        if (c.top >= work.top && c.top + Height <= work.bottom) {
            EXPECT_EQ(r.top, c.top);
        }
        EXPECT_FALSE(IsWindowVisible(hwnd));
    }
}

} // namespace
} // namespace parzella::win
