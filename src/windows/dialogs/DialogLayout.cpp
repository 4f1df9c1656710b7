#include "DialogLayout.h"

#include "core/game/Frontend.h"
#include "core/records/HighscoreList.h"
#include "core/text/Texts.h"
// The maker's name, address, mail and homepage: build settings shared with the desktop.
#include "desktop/dialogs/MakerInfo.h"

#include <algorithm>
#include <cmath>

namespace parzella::win {

namespace {

using text::Id;

std::string say(Id id, bool german) {
    return text::get(id, german);
}
// The texts that are the same in both languages.
std::string fixed(Id id) {
    return text::pair(id).german;
}

Piece bevel(draw::Rect r) {
    return {Part::Bevel, ids::Static, "Bevel", r, {}, {}, 0, 0, -1, {}, {}};
}
Piece bottomLine(draw::Rect r) {
    return {Part::BottomLine, ids::Static, "Bevel", r, {}, {}, 0, 0, -1, {}, {}};
}
Piece icon(draw::Rect r) {
    return {Part::Icon, ids::Static, "Image", r, {}, {}, 0, 0, -1, {}, {}};
}
Piece picture(const char* name, const char* path, draw::Rect r) {
    return {Part::Picture, ids::Static, name, r, {}, path, 0, 0, -1, {}, {}};
}
Piece label(int id, const char* name, draw::Rect r, std::string text, unsigned looks) {
    return {Part::Label, id, name, r, std::move(text), {}, looks, 0, -1, {}, {}};
}
Piece button(int id, const char* name, draw::Rect r, std::string text, const char* glyph, unsigned looks,
             int result, int margin = -1) {
    return {Part::Button, id, name, r, std::move(text), glyph, looks, result, margin, {}, {}};
}
Piece memo(int id, const char* name, draw::Rect r, std::string text, unsigned looks, std::string accessible) {
    return {Part::Memo, id, name, r, std::move(text), {}, looks, 0, -1, {}, std::move(accessible)};
}

// The four message dialogs: the icon and a message in a frame, buttons below.
DialogLayout message(DialogKind kind, draw::Rect labelBounds, unsigned labelLooks, Id message, bool german) {
    DialogLayout d{kind, 261, 103, fixed(Id::DialogTitle), {}, ids::Ok, true, false};
    d.pieces.push_back(bevel({8, 8, 245, 49}));
    d.pieces.push_back(icon({16, 16, 32, 32}));
    d.pieces.push_back(label(ids::Message, "Label1", labelBounds, say(message, german), labelLooks));
    return d;
}

DialogLayout question(DialogKind kind, draw::Rect labelBounds, Id ask, bool german) {
    DialogLayout d = message(kind, labelBounds, look::Bold | look::Centre | look::WordWrap, ask, german);
    d.pieces.push_back(button(ids::Yes, "OKBtn", {40, 68, 77, 27}, say(Id::Yes, german), "dialogs/yes.png",
                              look::Default, mrYes));
    d.pieces.push_back(button(ids::Cancel, "CancelBtn", {136, 68, 77, 27}, say(Id::No, german),
                              "dialogs/no.png", look::Cancel, mrCancel));
    d.firstFocus = ids::Yes;
    return d;
}

DialogLayout tongue() {
    // Each button speaks its own language, whatever is chosen now.
    DialogLayout d{DialogKind::Tongue, 320, 91, fixed(Id::TongueTitle), {}, ids::English, true, false};
    d.pieces.push_back(bevel({8, 8, 305, 77}));
    d.pieces.push_back(icon({28, 28, 37, 37}));
    d.pieces.push_back(button(ids::English, "EnglishBtn", {84, 16, 221, 27}, say(Id::SpeakTongue, false),
                              "dialogs/flags-en.png", look::Default, mrOk));
    d.pieces.push_back(button(ids::German, "GermanBtn", {84, 48, 221, 27}, say(Id::SpeakTongue, true),
                              "dialogs/flags-de.png", look::Default, mrOk));
    return d;
}

DialogLayout rules(bool german) {
    DialogLayout d{DialogKind::Rules, 446, 327, fixed(Id::DialogTitle), {}, ids::Ok, false, true};
    d.pieces.push_back(
        button(ids::Ok, "OKBtn", {192, 292, 77, 27}, fixed(Id::Ok), "dialogs/ok.png", look::Default, mrOk));
    // Both texts are kept, so what a player typed into one stays for the run; the other language's
    // is hidden. Enter in them presses OK.
    const draw::Rect text{16, 16, 417, 257};
    d.pieces.push_back(memo(ids::RulesGerman, "tipD", text, say(Id::RulesText, true),
                            look::Tinted | (german ? 0 : look::Hidden), say(Id::RulesName, true)));
    d.pieces.push_back(memo(ids::RulesEnglish, "TipE", text, say(Id::RulesText, false),
                            look::Tinted | (german ? look::Hidden : 0), say(Id::RulesName, false)));
    d.pieces.push_back(bevel({8, 8, 433, 273}));
    d.pieces.push_back(icon({8, 288, 32, 32}));
    return d;
}

DialogLayout freeware(bool german) {
    DialogLayout d{DialogKind::Freeware, 385, 473, fixed(Id::InfoTitle), {}, ids::Ok, true, false};
    d.pieces.push_back(bevel({8, 8, 369, 417}));
    d.pieces.push_back(icon({12, 12, 37, 37}));
    d.pieces.push_back(label(ids::Program, "progname", {52, 16, 321, 21}, say(Id::InfoProgram, german),
                             look::Centre | look::Bold | look::Big | look::Red));
    d.pieces.push_back(bottomLine({52, 32, 321, 5}));
    d.pieces.push_back(picture("Image1", "dialogs/emblem.png", {12, 52, 101, 77}));
    // The author block: each label takes its text's size from its left and top.
    d.pieces.push_back(label(ids::Static, "Label4", {180, 44, 9, 13}, "\xC2\xA9", look::SizedToText));
    d.pieces.push_back(label(ids::Static, "Label1", {196, 44, 58, 13}, maker::Name, look::SizedToText));
    d.pieces.push_back(label(ids::Static, "Label2", {196, 60, 105, 13}, maker::Street, look::SizedToText));
    d.pieces.push_back(label(ids::Static, "Label3", {196, 76, 62, 13}, maker::City, look::SizedToText));
    d.pieces.push_back(label(ids::Static, "Label13", {120, 96, 70, 13}, fixed(Id::MailCaption), look::Right));
    d.pieces.push_back({Part::Link,
                        ids::Mail,
                        "LMDSimpleLabel1",
                        {196, 96, 92, 15},
                        maker::Mail,
                        {},
                        look::WidthToText,
                        0,
                        -1,
                        std::string("mailto:") + maker::Mail,
                        {}});
    d.pieces.push_back(
        label(ids::Static, "Label8", {120, 112, 70, 13}, fixed(Id::HomepageCaption), look::Right));
    d.pieces.push_back({Part::Link,
                        ids::Homepage,
                        "LMDSimpleLabel2",
                        {196, 112, 125, 15},
                        maker::Homepage,
                        {},
                        look::WidthToText,
                        0,
                        -1,
                        maker::Homepage,
                        {}});
    d.pieces.push_back(bottomLine({12, 128, 361, 5}));
    d.pieces.push_back(picture("Image5", "dialogs/association.png", {12, 140, 121, 69}));
    d.pieces.push_back(
        label(ids::Member, "memberlabel", {144, 144, 225, 29}, say(Id::InfoMember, german), look::WordWrap));
    // Exactly one of the terms shows, in the player's language.
    const draw::Rect terms{12, 216, 361, 205};
    d.pieces.push_back(memo(ids::TermsGerman, "Memodeu", terms, say(Id::InfoTerms, true),
                            look::ReadOnly | (german ? 0 : look::Hidden), say(Id::InfoTermsName, true)));
    d.pieces.push_back(memo(ids::TermsEnglish, "Memoeng", terms, say(Id::InfoTerms, false),
                            look::ReadOnly | (german ? look::Hidden : 0), say(Id::InfoTermsName, false)));
    d.pieces.push_back(
        button(ids::Ok, "OKBtn", {152, 438, 77, 27}, fixed(Id::Ok), "dialogs/ok.png", look::Default, mrOk));
    return d;
}

DialogLayout highscore(bool german) {
    DialogLayout d{DialogKind::Highscore, 362, 334, say(Id::ScoresTitle, german), {}, ids::Ok, true, false};
    d.pieces.push_back({Part::CheckBox,
                        ids::Clear,
                        "ClearBox",
                        {131, 246, 142, 19},
                        say(Id::ScoresClear, german),
                        {},
                        0,
                        0,
                        -1,
                        {},
                        {}});
    d.pieces.push_back(
        button(ids::Ok, "OKBtn", {276, 300, 77, 27}, fixed(Id::Ok), "dialogs/ok.png", look::Default, mrOk));
    // Laid over the new entry's name before use.
    d.pieces.push_back({Part::NameBox,
                        ids::NameBox,
                        "Edit1",
                        {60, 20, 190, 15},
                        HighscoreList::EmptyName,
                        {},
                        look::Hidden,
                        0,
                        -1,
                        {},
                        say(Id::ScoresNameName, german)});
    for (int i = 0; i < 10; ++i) {
        const int top = 20 + 21 * i;
        d.pieces.push_back(
            label(ids::Rank0 + i, "num", {20, top, 40, 21}, std::to_string(i + 1) + ".   ", look::Right));
        d.pieces.push_back(label(ids::Name0 + i, "pla", {60, top, 190, 21}, HighscoreList::EmptyName, 0));
        d.pieces.push_back(label(ids::Score0 + i, "sco", {250, top, 90, 21}, "0", look::Right));
    }
    d.pieces.push_back(bevel({124, 240, 229, 29}));
    d.pieces.push_back(bevel({8, 8, 345, 225}));
    d.pieces.push_back(picture("Image1", "dialogs/emblem.png", {12, 244, 101, 77}));
    d.pieces.push_back(bevel({8, 240, 109, 85}));
    d.pieces.push_back(bevel({124, 286, 40, 40}));
    d.pieces.push_back(icon({128, 290, 32, 32}));
    return d;
}

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(std::uint32_t c) {
    return 0.2126 * linear(static_cast<int>((c >> 16) & 0xff)) +
           0.7152 * linear(static_cast<int>((c >> 8) & 0xff)) + 0.0722 * linear(static_cast<int>(c & 0xff));
}
double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
std::uint32_t mix(std::uint32_t from, std::uint32_t to, double t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xff);
        const int b = static_cast<int>((to >> shift) & 0xff);
        out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

} // namespace

DialogLayout dialogLayout(DialogKind kind, bool german) {
    switch (kind) {
    case DialogKind::GiveUp:
        return question(kind, {56, 20, 189, 26}, Id::AskGiveUp, german);
    case DialogKind::EndGame:
        return question(kind, {72, 20, 153, 29}, Id::AskEndGame, german);
    case DialogKind::GameOver: {
        DialogLayout d =
            message(kind, {84, 28, 135, 13}, look::Bold | look::SizedToText, Id::GameOver, german);
        d.pieces.push_back(button(ids::Ok, "OKBtn", {92, 68, 77, 27}, fixed(Id::Ok), "dialogs/ok.png",
                                  look::Default, mrOk, 5));
        return d;
    }
    case DialogKind::NextLevel: {
        DialogLayout d =
            message(kind, {88, 24, 122, 17}, look::Centre | look::WordWrap, Id::NextLevel, german);
        d.pieces.push_back(button(ids::Ok, "OKBtn", {92, 68, 77, 27}, say(Id::Yes, german), "dialogs/yes.png",
                                  look::Default, mrOk, 5));
        return d;
    }
    case DialogKind::Tongue:
        return tongue();
    case DialogKind::Rules:
        return rules(german);
    case DialogKind::Freeware:
        return freeware(german);
    case DialogKind::Highscore:
        return highscore(german);
    }
    return tongue();
}

const Piece* findPiece(const DialogLayout& layout, int id) {
    for (const Piece& p : layout.pieces)
        if (p.id == id) return &p;
    return nullptr;
}

int scaled(int length, unsigned dpi) {
    // Rounded half away from zero, as MulDiv does.
    const long long n = static_cast<long long>(length) * dpi;
    return static_cast<int>(n >= 0 ? (n + 48) / 96 : -((-n + 48) / 96));
}

draw::Rect scaled(const draw::Rect& r, unsigned dpi) {
    // The edges are scaled, not the sizes, so that pieces that meet at 96 DPI still meet.
    const int left = scaled(r.x, dpi);
    const int top = scaled(r.y, dpi);
    return {left, top, scaled(r.x + r.w, dpi) - left, scaled(r.y + r.h, dpi) - top};
}

int fontPixels(bool big, unsigned dpi) {
    return scaled(big ? 13 : 11, dpi);
}

std::string picturePath(const std::string& path, int w, int h, const draw::Rect& scaledBounds) {
    if (2 * w > scaledBounds.w || 2 * h > scaledBounds.h) return path;
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return path + "@2x";
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

int iconSize(const draw::Rect& scaledBounds) {
    const int room = std::min(scaledBounds.w, scaledBounds.h);
    for (int size : {64, 48, 32})
        if (size <= room) return size;
    return 16;
}

bool openableAddress(std::string_view address) {
    for (const char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    const auto startsWith = [address](std::string_view scheme) {
        if (address.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("https://") || startsWith("http://") || startsWith("mailto:");
}

std::uint32_t readableOn(std::uint32_t wanted, std::uint32_t background) {
    constexpr double Readable = 4.5;
    if (contrast(wanted, background) >= Readable) return wanted;
    // Every background reads with black or with white, so one of the two ways arrives; the shorter
    // way keeps more of the hue.
    constexpr int Steps = 256;
    for (int i = 1; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        const std::uint32_t darker = mix(wanted, 0x000000, t);
        const std::uint32_t lighter = mix(wanted, 0xffffff, t);
        const double cd = contrast(darker, background);
        const double cl = contrast(lighter, background);
        if (cd >= Readable || cl >= Readable) return cd >= cl ? darker : lighter;
    }
    return 0;
}

} // namespace parzella::win
