// The dialogs' real windows, made but not shown: the texts their controls carry in each language (and
// after the language changes), and where their controls lie at each DPI. They need a display (the
// test stage runs one); without one Windows makes no window and they are skipped.
#include "windows/dialogs/DialogWindow.h"
#include "DialogTexts.h"
#include "core/game/GameModel.h"
#include "core/game/Tongue.h"
#include "core/records/IniStore.h"
#include "windows/WideText.h"
#include "windows/dialogs/Dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace parzella::win {
namespace {

using testing::oneOfTwo;
using testing::shownTexts;
using testing::Title;

std::string textOf(HWND hwnd) {
    wchar_t buf[512] = {};
    GetWindowTextW(hwnd, buf, 512);
    return narrow(buf);
}

bool shows(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A control's rectangle in its dialog's client pixels.
draw::Rect placeOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        HWND probe =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        if (!probe) GTEST_SKIP() << "no display to make windows on";
        DestroyWindow(probe);
        Tongue = 1;
    }
    void TearDown() override { Tongue = 1; }
    HINSTANCE instance = GetModuleHandleW(nullptr);
};

TEST_F(DialogWindowTest, ControlsCarryTheirTextsAndFollowALanguageChange) {
    for (int k = 0; k <= static_cast<int>(DialogKind::Highscore); ++k) {
        const auto kind = static_cast<DialogKind>(k);
        Tongue = 1;
        DialogWindow w(instance, nullptr, kind);
        w.prepare();
        ASSERT_NE(w.hwnd(), nullptr);
        // German first, then English on the same window, then German again.
        for (const bool german : {true, false, true}) {
            Tongue = german ? 1 : 0;
            w.prepare();
            for (const auto& t : shownTexts()) {
                if (t.kind != kind) continue;
                HWND h = t.id == Title ? w.hwnd() : w.control(t.id);
                ASSERT_NE(h, nullptr) << k << " " << t.id;
                EXPECT_EQ(textOf(h), german ? t.german : t.english) << "dialog " << k << " id " << t.id;
            }
            for (const auto& t : oneOfTwo()) {
                if (t.kind != kind) continue;
                EXPECT_EQ(shows(w.control(t.german)), german) << k;
                EXPECT_EQ(shows(w.control(t.english)), !german) << k;
            }
        }
    }
}

TEST_F(DialogWindowTest, TheClientAreaAndEveryControlGrowWithTheDpi) {
    for (const unsigned dpi : {96u, 144u, 192u}) {
        for (int k = 0; k <= static_cast<int>(DialogKind::Highscore); ++k) {
            const auto kind = static_cast<DialogKind>(k);
            DialogWindow w(instance, nullptr, kind);
            w.setDpi(dpi);
            w.prepare();
            const DialogLayout layout = dialogLayout(kind, true);
            RECT client;
            GetClientRect(w.hwnd(), &client);
            EXPECT_EQ(client.right, scaled(layout.clientWidth, dpi)) << k << " at " << dpi;
            EXPECT_EQ(client.bottom, scaled(layout.clientHeight, dpi)) << k << " at " << dpi;
            for (const Piece& p : layout.pieces) {
                HWND h = w.control(p.id);
                if (!h || p.part == Part::NameBox) continue;
                draw::Rect want = scaled(p.bounds, dpi);
                // A label lying on a line along its bottom ends above the line, which shows.
                for (const Piece& line : layout.pieces)
                    if (p.part == Part::Label && line.part == Part::BottomLine) {
                        const draw::Rect l = scaled(line.bounds, dpi);
                        const int top = l.y + l.h - 2;
                        if (l.x < want.x + want.w && want.x < l.x + l.w && want.y < top &&
                            top < want.y + want.h)
                            want.h = top - want.y;
                    }
                const draw::Rect got = placeOf(h);
                EXPECT_EQ(got.x, want.x) << p.name << " of " << k << " at " << dpi;
                EXPECT_EQ(got.y, want.y) << p.name << " of " << k << " at " << dpi;
                if (p.looks & (look::SizedToText | look::WidthToText)) continue;
                EXPECT_EQ(got.w, want.w) << p.name << " of " << k << " at " << dpi;
                EXPECT_EQ(got.h, want.h) << p.name << " of " << k << " at " << dpi;
            }
        }
    }
}

TEST_F(DialogWindowTest, AMemoLongerThanItsPlaceShowsItsThumbBeforeAnyScroll) {
    // The info dialog's terms and the rules are longer than their memos at every density.
    for (const unsigned dpi : {96u, 144u}) {
        for (const auto kind : {DialogKind::Freeware, DialogKind::Rules}) {
            DialogWindow w(instance, nullptr, kind);
            w.setDpi(dpi);
            w.prepare();
            int memos = 0;
            for (const Piece& p : dialogLayout(kind, true).pieces) {
                if (p.part != Part::Memo) continue;
                HWND h = w.control(p.id);
                ASSERT_NE(h, nullptr);
                ++memos;
                SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
                ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &si)) << p.name;
                // A thumb shows when the page is less than the range: the text runs on below.
                EXPECT_GT(si.nPage, 0u) << p.name << " at " << dpi;
                EXPECT_LT(static_cast<int>(si.nPage), si.nMax - si.nMin + 1) << p.name << " at " << dpi;
                EXPECT_EQ(si.nPos, 0) << p.name << " at " << dpi;
            }
            EXPECT_GT(memos, 0);
        }
    }
}

// The room a control's text takes in the control's own font: one line, or wrapped at its width.
SIZE textRoom(HWND control, bool wrap) {
    wchar_t buf[512] = {};
    const int n = GetWindowTextW(control, buf, 512);
    RECT r;
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT need{0, 0, wrap ? r.right : 0, 0};
    DrawTextW(dc, buf, n, &need, DT_CALCRECT | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {need.right - need.left, need.bottom - need.top};
}

TEST_F(DialogWindowTest, EveryTextFitsItsControlInBothLanguagesAtEachDpi) {
    for (const unsigned dpi : {96u, 120u, 144u, 192u}) {
        for (const bool german : {true, false}) {
            Tongue = german ? 1 : 0;
            for (int k = 0; k <= static_cast<int>(DialogKind::Highscore); ++k) {
                const auto kind = static_cast<DialogKind>(k);
                DialogWindow w(instance, nullptr, kind);
                w.setDpi(dpi);
                w.prepare();
                for (const Piece& p : dialogLayout(kind, german).pieces) {
                    HWND h = w.control(p.id);
                    if (!h || p.part == Part::Memo || p.part == Part::NameBox) continue;
                    const draw::Rect box = placeOf(h);
                    const bool wrap = p.part == Part::Label && (p.looks & (look::WordWrap | look::Centre));
                    const SIZE need = textRoom(h, wrap);
                    int room = box.w;
                    // A button's glyph, the gap beside it and its frame; a check box's box and gap.
                    if (p.part == Part::Button) room -= scaled(16 + 4 + 6, dpi);
                    if (p.part == Part::CheckBox) room -= scaled(13 + 4, dpi);
                    const char* lang = german ? "German" : "English";
                    EXPECT_LE(need.cx, room) << p.name << " of " << k << " in " << lang << " at " << dpi;
                    EXPECT_LE(need.cy, box.h) << p.name << " of " << k << " in " << lang << " at " << dpi;
                }
            }
        }
    }
}

TEST_F(DialogWindowTest, ALabelSizedToItsTextKeepsItsCornerAndTakesEachLanguagesWidth) {
    DialogWindow w(instance, nullptr, DialogKind::GameOver);
    w.prepare();
    const draw::Rect german = placeOf(w.control(ids::Message));
    Tongue = 0;
    w.prepare();
    const draw::Rect english = placeOf(w.control(ids::Message));
    EXPECT_EQ(german.x, 84);
    EXPECT_EQ(german.y, 28);
    EXPECT_EQ(english.x, 84);
    EXPECT_GT(german.w, 60);
    EXPECT_NE(german.w, english.w) << "\"Das Spiel ist leider aus!\" and \"Sorry, the game is over!\"";
    // Growing with the DPI, it is measured again in the larger font.
    w.setDpi(192);
    w.prepare();
    const draw::Rect large = placeOf(w.control(ids::Message));
    EXPECT_EQ(large.x, 168);
    EXPECT_GT(large.w, english.w * 3 / 2);
}

TEST_F(DialogWindowTest, TheBestScoresNameBoxLiesOverTheRowItNamesAtEachDpi) {
    DialogWindow w(instance, nullptr, DialogKind::Highscore);
    w.setDpi(144);
    w.prepare();
    w.setBounds(ids::NameBox, {60, 20 + 21 * 3, 190, 15});
    w.setText(ids::NameBox, "Zoë");
    w.setVisible(ids::NameBox, true);
    const draw::Rect box = placeOf(w.control(ids::NameBox));
    const draw::Rect row = placeOf(w.control(ids::Name0 + 3));
    EXPECT_EQ(box.x, row.x);
    EXPECT_EQ(box.y, row.y);
    EXPECT_EQ(box.w, row.w);
    EXPECT_EQ(w.text(ids::NameBox), "Zoë");
    EXPECT_TRUE(shows(w.control(ids::NameBox)));
    // In front of the row's label, so it is what the player sees and types into.
    EXPECT_EQ(GetTopWindow(w.hwnd()), w.control(ids::NameBox));
}

// The clock stops only while one of the game's own windows over the main window has the focus (the
// error box among them), not for the main window itself nor for another program's window.
TEST_F(DialogWindowTest, OwnDialogsAreTheWindowsOverTheMainWindow) {
    HWND main = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                instance, nullptr);
    HWND box =
        CreateWindowExW(0, L"STATIC", L"box", WS_POPUP, 0, 0, 50, 50, main, nullptr, instance, nullptr);
    HWND inBox = CreateWindowExW(0, L"STATIC", L"in", WS_CHILD, 0, 0, 5, 5, box, nullptr, instance, nullptr);
    HWND stranger =
        CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, instance, nullptr);
    GameModel model{};
    MemoryIniStore ini;
    Dialogs dialogs(instance, main, model, ini);
    EXPECT_TRUE(dialogs.isOwnDialog(box));
    EXPECT_TRUE(dialogs.isOwnDialog(inBox));
    EXPECT_FALSE(dialogs.isOwnDialog(main));
    EXPECT_FALSE(dialogs.isOwnDialog(stranger));
    EXPECT_FALSE(dialogs.isOwnDialog(nullptr));
    DestroyWindow(stranger);
    DestroyWindow(main);
}

} // namespace
} // namespace parzella::win
