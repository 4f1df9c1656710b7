#pragma once

#include "core/draw/Raster.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What each of the game's dialogs holds and where, in the pixels of a 96-DPI screen, with its texts in
// one language. The windows are built from this; it needs no window, so it is checked without one.
namespace parzella::win {

enum class DialogKind { GiveUp, EndGame, GameOver, NextLevel, Tongue, Rules, Freeware, Highscore };

enum class Part : std::uint8_t {
    Bevel,      // an etched frame
    BottomLine, // an etched line along the bottom of the bounds
    Icon,       // the game's icon, at the top left of the bounds
    Picture,    // a picture of the dialogs' folder, at the top left of the bounds
    Label,
    Link,   // an address to open: text shown, target opened
    Button, // with a glyph; closes the dialog with its result
    CheckBox,
    Memo,    // a text of several lines with a scroll bar
    NameBox, // the best scores' name box
};

namespace look {
constexpr unsigned Bold = 1u << 0;
constexpr unsigned Centre = 1u << 1;
constexpr unsigned Right = 1u << 2;
constexpr unsigned WordWrap = 1u << 3;
constexpr unsigned SizedToText = 1u << 4; // keeps left and top, takes its one line's size
constexpr unsigned Big = 1u << 5;         // 13 pixels high instead of 11
constexpr unsigned Red = 1u << 6;
constexpr unsigned ReadOnly = 1u << 7;
constexpr unsigned Tinted = 1u << 8; // the rules' lavender background
constexpr unsigned Hidden = 1u << 9; // not shown in this language (or not yet)
constexpr unsigned Default = 1u << 10;
constexpr unsigned Cancel = 1u << 11;      // Escape presses it
constexpr unsigned WidthToText = 1u << 12; // keeps its height, takes its text's width
} // namespace look

// Control numbers: a button's is its modal result where that tells it apart, so that Escape's
// IDCANCEL reaches a cancel button and nothing in a dialog without one.
namespace ids {
constexpr int Ok = 1;     // mrOk
constexpr int Cancel = 2; // mrCancel
constexpr int Yes = 6;    // mrYes
constexpr int English = 101;
constexpr int German = 102;
constexpr int Message = 110;
constexpr int RulesGerman = 111;
constexpr int RulesEnglish = 112;
constexpr int TermsGerman = 113;
constexpr int TermsEnglish = 114;
constexpr int Program = 115;
constexpr int Member = 116;
constexpr int Mail = 117;
constexpr int Homepage = 118;
constexpr int Clear = 120;
constexpr int NameBox = 121;
constexpr int Rank0 = 200;  // Rank0 + i: "i + 1."
constexpr int Name0 = 220;  // Name0 + i: entry i's name
constexpr int Score0 = 240; // Score0 + i: entry i's score
constexpr int Static = -1;  // a label nothing refers to again
} // namespace ids

struct Piece {
    Part part;
    int id;
    std::string name; // the control's name in the game's design (OKBtn, tipD ...)
    draw::Rect bounds;
    std::string text;    // UTF-8, in the language asked for
    std::string picture; // under resources/: a Picture's, or a Button's glyph
    unsigned looks = 0;
    int result = 0;             // a Button's modal result; 0 keeps the dialog open
    int glyphMargin = -1;       // a Button's glyph from its left edge; -1 centres glyph and text together
    std::string target;         // a Link's address
    std::string accessibleName; // what assistive technology hears where the text is no name
};

struct DialogLayout {
    DialogKind kind;
    int clientWidth;
    int clientHeight;
    std::string title;
    std::vector<Piece> pieces; // in the order Tab goes round them
    int firstFocus;            // the control that has the focus when the dialog opens
    bool placedOverMain;       // false: centred on the screen at first, then where it was left
    bool boldFont;             // the dialog's own font (its buttons) is bold
};

// The layout of a dialog with its texts in German or English. The best scores' rows show the empty
// list; the dialog fills them from the list it shows.
DialogLayout dialogLayout(DialogKind kind, bool german);
const Piece* findPiece(const DialogLayout& layout, int id);

// Lengths and rectangles of a 96-DPI layout at another DPI, rounded to the nearest pixel.
int scaled(int length, unsigned dpi);
draw::Rect scaled(const draw::Rect& r, unsigned dpi);
// The game's font heights in pixels: 11 (8 point) and the info dialog's 13, at the DPI.
int fontPixels(bool big, unsigned dpi);

// Which file to show for a picture of w x h in bounds scaled to the DPI: its twice-size twin
// ("name@2x.png") when that fits the bounds whole, else the picture itself, never stretched.
std::string picturePath(const std::string& path, int w, int h, const draw::Rect& scaledBounds);
// The size of the game's icon (16, 32, 48 or 64) that best fills square bounds without leaving them.
int iconSize(const draw::Rect& scaledBounds);

// Whether a link label may hand its address to the shell: a web page (http, https) or a mail address
// (mailto) with something after the scheme, and no control characters. The shell's open action runs
// whatever it is given, a program too, so a build setting gone wrong must not become one.
bool openableAddress(std::string_view address);

// The wanted colour (0xRRGGBB) if it reads on the background at 4.5 to 1; otherwise the same hue
// moved towards black or white, whichever gets there sooner, just far enough to read.
std::uint32_t readableOn(std::uint32_t wanted, std::uint32_t background);

} // namespace parzella::win
