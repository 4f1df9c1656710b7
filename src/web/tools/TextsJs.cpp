// Writes the page's texts.js from the game's table of texts, so the page shows word for word what
// the desktop shows. Built for node and run while the site is put together; prints to stdout.
#include "core/text/Texts.h"

#include <cstdio>
#include <string>

namespace {

using parzella::text::Id;

// The names the page's script looks its texts up by. A text shown in one language whatever the
// chosen one (a language button) names that language.
enum class In { Chosen, German, English };
struct Key {
    const char* name;
    Id id;
    In in = In::Chosen;
};

constexpr Key Keys[] = {
    {"title", Id::WindowTitle},        {"pause", Id::PauseText},        {"banner", Id::Banner},
    // The banner and the toolbar's hints until the language is first applied.
    {"bannerAtStart", Id::BannerAtStart},
    {"startNew", Id::StartHintNew},    {"startPause", Id::StartHintPause}, {"startSound", Id::StartHintSound},
    {"startBack", Id::StartHintBackground}, {"startHighscore", Id::StartHintHighscores},
    {"startQuit", Id::StartHintExit},  {"startRules", Id::StartHintRules}, {"startInfo", Id::StartHintInfo},
    {"new", Id::HintNew},            {"pauseBtn", Id::HintPause},     {"sound", Id::HintSound},
    {"back", Id::HintBackground},    {"highscore", Id::HintHighscores}, {"quit", Id::HintExit},
    {"rules", Id::HintRules},        {"info", Id::HintInfo},          {"tongue", Id::HintTongue},
    {"left", Id::HintTurnLeft},      {"right", Id::HintTurnRight},    {"horiz", Id::HintMirrorHorizontal},
    {"vert", Id::HintMirrorVertical}, {"blast", Id::HintBomb},        {"giveup", Id::HintHammer},
    {"giveUpQ", Id::AskGiveUp},      {"endGameQ", Id::AskEndGame},    {"nextLevel", Id::NextLevel},
    {"gameOver", Id::GameOver},      {"yes", Id::Yes},                {"no", Id::No},
    {"ok", Id::Ok},                  {"progname", Id::InfoProgram},   {"member", Id::InfoMember},
    {"terms", Id::InfoTerms},        {"rulesText", Id::RulesText},    {"hsTitle", Id::ScoresTitle},
    {"clear", Id::ScoresClear},      {"ended", Id::PageEnded},        {"field", Id::FieldName},
    {"mailCaption", Id::MailCaption}, {"homepageCaption", Id::HomepageCaption},
    {"description", Id::SiteDescription},
    {"noscript", Id::NoScript},
    {"stopped", Id::ModuleStopped},
    // What a screen reader hears: the buttons' names (the keys are the page's own), the field's
    // parts, the dialogs' and the best scores' names.
    {"nameNew", Id::NameNew},        {"namePause", Id::NamePause},    {"nameSound", Id::NameSound},
    {"nameBack", Id::NameBackground}, {"nameHighscore", Id::NameHighscores}, {"nameQuit", Id::NameExit},
    {"nameRules", Id::NameRules},    {"nameInfo", Id::NameInfo},      {"nameTongue", Id::NameTongue},
    {"nameLeft", Id::NameTurnLeft},  {"nameRight", Id::NameTurnRight}, {"nameHoriz", Id::NameMirrorHorizontal},
    {"nameVert", Id::NameMirrorVertical}, {"nameBlast", Id::NameBomb}, {"nameGiveup", Id::NameHammer},
    {"keyWord", Id::KeyWord},        {"toolbarName", Id::ToolbarName}, {"bannerName", Id::BannerName},
    {"pieceName", Id::PieceName},    {"timeBarName", Id::TimeBarName},
    {"dialogTitle", Id::DialogTitle}, {"infoTitle", Id::InfoTitle},   {"rulesName", Id::RulesName},
    {"closeName", Id::CloseName},
    {"tongueTitle", Id::TongueTitle}, {"scoresList", Id::ScoresListName}, {"scoresName", Id::ScoresNameName},
    {"rankHeader", Id::RankHeader},  {"nameHeader", Id::NameHeader},  {"scoreWord", Id::ScoreWord},
    // The words under the buttons' pictures on a touch screen.
    {"labelNew", Id::LabelNew},      {"labelPause", Id::LabelPause},  {"labelSound", Id::LabelSound},
    {"labelBack", Id::LabelBackground}, {"labelHighscore", Id::LabelHighscores}, {"labelQuit", Id::LabelExit},
    {"labelRules", Id::LabelRules},  {"labelInfo", Id::LabelInfo},    {"labelTongue", Id::LabelTongue},
    {"labelBlast", Id::LabelBomb},   {"labelGiveup", Id::LabelHammer},
    {"pauseTouch", Id::PauseTextTouch},
    {"speakGerman", Id::SpeakTongue, In::German}, {"speakEnglish", Id::SpeakTongue, In::English},
};

// A JSON string: quotes, backslashes and control characters escaped, UTF-8 kept as it is.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void language(const char* code, bool german, bool last) {
    std::printf(" \"%s\": {\n", code);
    // The score line with the page's placeholders for the numbers.
    std::printf("  \"score\": %s", quoted(parzella::text::scoreLine("{score}", "{level}", german)).c_str());
    for (const Key& k : Keys) {
        const bool inGerman = k.in == In::Chosen ? german : k.in == In::German;
        std::printf(",\n  \"%s\": %s", k.name, quoted(parzella::text::get(k.id, inGerman)).c_str());
    }
    std::printf("\n }%s\n", last ? "" : ",");
}

} // namespace

int main() {
    std::printf("// Made from the game's table of texts while the site is put together; do not edit.\n"
                "'use strict';\n"
                "const ParzellaTexts = {\n");
    language("de", true, false);
    language("en", false, true);
    std::printf("};\n");
    return 0;
}
