// The dialogs' layouts: their texts in each language, and how a layout grows with the screen's DPI.
#include "windows/dialogs/DialogLayout.h"
#include "DialogTexts.h"
#include "core/text/Texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace parzella::win {
namespace {

using testing::oneOfTwo;
using testing::shownTexts;
using testing::Title;

std::string shown(const DialogLayout& d, int id) {
    if (id == Title) return d.title;
    const Piece* p = findPiece(d, id);
    return p ? p->text : "(missing)";
}

TEST(DialogLayoutTest, EachDialogShowsItsTextsInTheLanguageAsked) {
    for (const auto& t : shownTexts()) {
        EXPECT_EQ(shown(dialogLayout(t.kind, true), t.id), t.german)
            << "dialog " << int(t.kind) << " id " << t.id;
        EXPECT_EQ(shown(dialogLayout(t.kind, false), t.id), t.english)
            << "dialog " << int(t.kind) << " id " << t.id;
    }
}

TEST(DialogLayoutTest, ExactlyOneOfTheLongTextsShowsAndItIsInTheLanguageAsked) {
    for (const auto& t : oneOfTwo()) {
        for (const bool german : {true, false}) {
            const DialogLayout d = dialogLayout(t.kind, german);
            const Piece* de = findPiece(d, t.german);
            const Piece* en = findPiece(d, t.english);
            ASSERT_TRUE(de && en);
            EXPECT_EQ((de->looks & look::Hidden) == 0, german);
            EXPECT_EQ((en->looks & look::Hidden) == 0, !german);
            // Each keeps its own language's text and name, whichever is shown.
            EXPECT_NE(de->text, en->text);
            EXPECT_FALSE(de->accessibleName.empty());
            EXPECT_NE(de->accessibleName, en->accessibleName);
        }
    }
    // The info dialog's title line and membership line follow the language too.
    for (const int id : {ids::Program, ids::Member}) {
        EXPECT_EQ(findPiece(dialogLayout(DialogKind::Freeware, true), id)->text,
                  text::get(id == ids::Program ? text::Id::InfoProgram : text::Id::InfoMember, true));
        EXPECT_EQ(findPiece(dialogLayout(DialogKind::Freeware, false), id)->text,
                  text::get(id == ids::Program ? text::Id::InfoProgram : text::Id::InfoMember, false));
    }
}

TEST(DialogLayoutTest, OnlyTheQuestionsHaveACancelButtonAndEveryDialogADefaultOne) {
    for (int k = 0; k <= static_cast<int>(DialogKind::Highscore); ++k) {
        const auto kind = static_cast<DialogKind>(k);
        const DialogLayout d = dialogLayout(kind, true);
        int defaults = 0;
        int cancels = 0;
        for (const Piece& p : d.pieces) {
            if (p.part != Part::Button) continue;
            defaults += (p.looks & look::Default) ? 1 : 0;
            if (p.looks & look::Cancel) {
                ++cancels;
                EXPECT_EQ(p.id, ids::Cancel) << "Escape reaches a cancel button by its number";
            }
            EXPECT_NE(p.result, 0);
        }
        EXPECT_GE(defaults, 1) << k;
        const bool question = kind == DialogKind::GiveUp || kind == DialogKind::EndGame;
        EXPECT_EQ(cancels, question ? 1 : 0) << k;
        // The control that has the focus first is one of the dialog's.
        EXPECT_NE(findPiece(d, d.firstFocus), nullptr) << k;
        // Every piece lies inside the client area.
        for (const Piece& p : d.pieces) {
            EXPECT_GE(p.bounds.x, 0);
            EXPECT_GE(p.bounds.y, 0);
            EXPECT_LE(p.bounds.x + p.bounds.w, d.clientWidth) << k << " " << p.name;
            EXPECT_LE(p.bounds.y + p.bounds.h, d.clientHeight) << k << " " << p.name;
        }
    }
}

struct Scaling {
    draw::Rect at96;
    unsigned dpi;
    draw::Rect want;
};

TEST(DialogLayoutTest, EdgesScaleAndRoundSoThatPiecesThatMeetStillMeet) {
    const Scaling cases[] = {
        {{8, 8, 245, 49}, 96, {8, 8, 245, 49}},
        {{8, 8, 245, 49}, 120, {10, 10, 306, 61}}, // 253 * 1.25 = 316.25, 57 * 1.25 = 71.25
        {{8, 8, 245, 49}, 144, {12, 12, 368, 74}}, // 379.5 and 85.5 round up
        {{8, 8, 245, 49}, 192, {16, 16, 490, 98}},
        {{131, 246, 142, 19}, 144, {197, 369, 213, 29}}, // 196.5 -> 197, 409.5 -> 410, 397.5 -> 398
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaled(c.at96, c.dpi), c.want) << c.dpi;
    // The best scores' rows, 21 pixels apart, stay gapless at 144 DPI (31.5 pixels each).
    for (int i = 0; i < 9; ++i) {
        const draw::Rect row = scaled({20, 20 + 21 * i, 40, 21}, 144);
        const draw::Rect next = scaled({20, 20 + 21 * (i + 1), 40, 21}, 144);
        EXPECT_EQ(row.y + row.h, next.y) << i;
    }
    EXPECT_EQ(fontPixels(false, 96), 11);
    EXPECT_EQ(fontPixels(false, 144), 17);
    EXPECT_EQ(fontPixels(true, 192), 26);
}

TEST(DialogLayoutTest, PicturesTakeTheirTwinOnlyWhereItFitsWhole) {
    const draw::Rect emblem{12, 52, 101, 77};
    EXPECT_EQ(picturePath("dialogs/emblem.png", 100, 75, scaled(emblem, 96)), "dialogs/emblem.png");
    // At 144 DPI the twin (200 x 150) would have to shrink: the picture stays as it is, not blurred.
    EXPECT_EQ(picturePath("dialogs/emblem.png", 100, 75, scaled(emblem, 144)), "dialogs/emblem.png");
    EXPECT_EQ(picturePath("dialogs/emblem.png", 100, 75, scaled(emblem, 192)), "dialogs/emblem@2x.png");
    EXPECT_EQ(picturePath("dialogs/ok.png", 16, 16, {0, 0, 111, 36}), "dialogs/ok@2x.png");
    EXPECT_EQ(picturePath("dialogs/ok.png", 16, 16, {0, 0, 111, 31}), "dialogs/ok.png");

    const struct {
        int side;
        int icon;
    } icons[] = {{32, 32}, {37, 32}, {48, 48}, {55, 48}, {64, 64}, {74, 64}, {20, 16}};
    for (const auto& c : icons)
        EXPECT_EQ(iconSize({0, 0, c.side, c.side}), c.icon) << c.side;
}

TEST(DialogLayoutTest, OnlyWebAndMailAddressesAreHandedToTheShell) {
    const struct {
        const char* address;
        bool open;
    } cases[] = {
        {"https://parzella.example.org/", true},
        {"HTTP://parzella.example.org/", true},
        {"mailto:parzella@example.org", true},
        {"mailto:", false},                        // nothing after the scheme
        {"calc.exe", false},                       // a program
        {"C:\\Windows\\System32\\cmd.exe", false}, // a program by its path
        {"file:///C:/Windows/notepad.exe", false}, // a file
        {"https://a.example/\n\"calc.exe", false}, // a control character in it
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openableAddress(c.address), c.open) << c.address;
}

double luminance(std::uint32_t c) {
    const auto lin = [](std::uint32_t v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((c >> 16) & 0xff) + 0.7152 * lin((c >> 8) & 0xff) + 0.0722 * lin(c & 0xff);
}

TEST(DialogLayoutTest, RedOnSilverIsDeepenedJustEnoughToReadAndBlueOnTheFaceStays) {
    EXPECT_EQ(readableOn(0x0000FF, 0xF0F0F0), 0x0000FFu);
    const std::uint32_t red = readableOn(0xFF0000, 0xC0C0C0);
    EXPECT_EQ(red & 0x00FFFF, 0u) << "still red";
    EXPECT_LT(red >> 16, 0xFFu);
    const double ratio = (luminance(0xC0C0C0) + 0.05) / (luminance(red) + 0.05);
    EXPECT_GE(ratio, 4.5);
    EXPECT_LT(ratio, 4.6) << "no darker than needed";
}

} // namespace
} // namespace parzella::win
