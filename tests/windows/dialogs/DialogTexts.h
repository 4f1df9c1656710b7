#pragma once
// The texts each dialog shows, in the game's own words, for the layout's and the windows' tests.
#include "windows/dialogs/DialogLayout.h"

#include <vector>

namespace parzella::win::testing {

constexpr int Title = 0; // the dialog's caption

struct ShownText {
    DialogKind kind;
    int id;
    const char* german;
    const char* english;
};

inline const std::vector<ShownText>& shownTexts() {
    static const std::vector<ShownText> table{
        {DialogKind::GiveUp, Title, "Parzella", "Parzella"},
        {DialogKind::GiveUp, ids::Message, "Willst Du das Spiel wirklich aufgeben?",
         "Do you really want to give up the game?"},
        {DialogKind::GiveUp, ids::Yes, "Ja", "Yes"},
        {DialogKind::GiveUp, ids::Cancel, "Nein", "No"},
        {DialogKind::EndGame, Title, "Parzella", "Parzella"},
        {DialogKind::EndGame, ids::Message, "Willst Du wirklich schon aufhören?",
         "Do you really want to go?"},
        {DialogKind::EndGame, ids::Yes, "Ja", "Yes"},
        {DialogKind::EndGame, ids::Cancel, "Nein", "No"},
        {DialogKind::GameOver, Title, "Parzella", "Parzella"},
        {DialogKind::GameOver, ids::Message, "Das Spiel ist leider aus!", "Sorry, the game is over!"},
        {DialogKind::GameOver, ids::Ok, "OK", "OK"},
        {DialogKind::NextLevel, Title, "Parzella", "Parzella"},
        {DialogKind::NextLevel, ids::Message, "Nächste Stufe!", "Next level!"},
        {DialogKind::NextLevel, ids::Ok, "Ja", "Yes"},
        {DialogKind::Tongue, Title, "Parzella V2.4", "Parzella V2.4"},
        {DialogKind::Tongue, ids::English, "I speak english.", "I speak english."},
        {DialogKind::Tongue, ids::German, "Ich spreche deutsch.", "Ich spreche deutsch."},
        {DialogKind::Rules, Title, "Parzella", "Parzella"},
        {DialogKind::Rules, ids::Ok, "OK", "OK"},
        {DialogKind::Freeware, Title, "Tamorin - Freeware-Info", "Tamorin - Freeware-Info"},
        {DialogKind::Freeware, ids::Ok, "OK", "OK"},
        {DialogKind::Highscore, Title, "Parzella - Bestenliste", "Parzella - Highscore"},
        {DialogKind::Highscore, ids::Clear, "Alle Einträge löschen.", "Clear all entries."},
        {DialogKind::Highscore, ids::Ok, "OK", "OK"},
    };
    return table;
}

// The texts of several lines that exist in both languages, one shown at a time: the German one's
// control, then the English one's.
struct OneOfTwo {
    DialogKind kind;
    int german;
    int english;
};
inline const std::vector<OneOfTwo>& oneOfTwo() {
    static const std::vector<OneOfTwo> table{
        {DialogKind::Rules, ids::RulesGerman, ids::RulesEnglish},
        {DialogKind::Freeware, ids::TermsGerman, ids::TermsEnglish},
    };
    return table;
}

} // namespace parzella::win::testing
