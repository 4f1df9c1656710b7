#include "Texts.h"

#include "core/game/Tongue.h"

#include <array>

namespace parzella::text {

namespace {

// Texts that read the same in both languages.
// Until a language is chosen the banner reads in German, spaced as it stands.
constexpr const char* BannerAtStart =
    "Klicke hier um die Zerebrix Homepage zu besuchen.     Die Zerebrix - eine "
    "Reihe von Denkspielen für alle von 8 bis 88.    Die legendären Zerebrix "
    "warten auf Dich.";
constexpr const char* PauseText = "Spiel angehalten! Linke Maustaste zum weitermachen.";

struct Entry {
    Id id;
    Pair text;
};

constexpr std::array<Entry, static_cast<std::size_t>(Id::Count)> Table = {{
    {Id::HintNew, {"Ich probier's nochmal.", "I try it again."}},
    {Id::HintPause, {"Ich brauch eine kurze Pause.", "I need a break."}},
    {Id::HintSound, {"Die Geräusche mag ich nicht immer.", "I dont like the sound always."}},
    {Id::HintBackground, {"Ich wähle einen anderen Hintergrund.", "I prefer another background pattern."}},
    {Id::HintHighscores, {"Wer sind die Besten?", "Who are the best?"}},
    {Id::HintExit, {"Ich hab genug!", "I have enough!"}},
    {Id::HintRules, {"Worum geht's da eigentlich?", "What's to do here?"}},
    {Id::HintInfo, {"Wer hat diese Spiele nur verbrochen?", "Who did these ZEREBRIX GAME?"}},
    {Id::HintTongue, {"I don't speak german.", "Ich spreche nicht englisch."}},
    {Id::HintTurnLeft, {"links drehen (F5)", "rotate left (F5)"}},
    {Id::HintTurnRight, {"rechts drehen (F6)", "rotate right (F6)"}},
    {Id::HintMirrorHorizontal, {"horizontal kippen (F7)", "flip horizontal (F7)"}},
    {Id::HintMirrorVertical, {"vertikal kippen (F8)", "flip vertikal (F8)"}},
    {Id::HintBomb, {"Figur eliminieren (F9)", "eliminate figure (F9)"}},
    {Id::HintHammer, {"Stufe aufgeben (F10)", "give up level (F10)"}},
    {Id::BannerAtStart, {BannerAtStart, BannerAtStart}},
    {Id::Banner,
     {"Klicke hier um die Zerebrix Homepage zu besuchen.     Die Zerebrix - eine Reihe von Denkspielen für "
      "alle "
      "von 8 bis 88.     Die legendären Zerebrix warten auf Dich.     ",
      "Click here do visit the Tamorin Homepage.     The Zerebrix - a series of non violent games for "
      "everyone "
      "between 8 and 88.     The legendary Zerebrix are waiting for you.     "}},
    {Id::PauseText, {PauseText, "Game paused! Left click to go on."}},
    {Id::StateRunning, {"Spiel läuft", "Game running"}},
    {Id::StatePaused, {"Spiel angehalten", "Game paused"}},
    {Id::StateOver, {"Spiel aus", "Game over"}},
    {Id::ScoreWord, {"Punkte", "Score"}},
    {Id::LevelWord, {"Stufe", "Level"}},
    {Id::AskEndGame, {"Willst Du wirklich schon aufhören?", "Do you really want to go?"}},
    {Id::AskGiveUp, {"Willst Du das Spiel wirklich aufgeben?", "Do you really want to give up the game?"}},
    {Id::GameOver, {"Das Spiel ist leider aus!", "Sorry, the game is over!"}},
    {Id::NextLevel, {"Nächste Stufe!", "Next level!"}},
    {Id::Yes, {"Ja", "Yes"}},
    {Id::No, {"Nein", "No"}},
}};

// Each text stands at the place of its id.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (static_cast<std::size_t>(Table[i].id) != i) return false;
    return true;
}
static_assert(inOrder(), "the texts must stand in the order of their ids");

} // namespace

const Pair& pair(Id id) {
    return Table[static_cast<std::size_t>(id)].text;
}

const char* get(Id id) {
    return get(id, germanTongue());
}

std::string scoreLine(std::int32_t score, std::int32_t level) {
    return std::string("  ") + get(Id::ScoreWord) + ": " + std::to_string(score) + "     " +
           get(Id::LevelWord) + ": " + std::to_string(level);
}

} // namespace parzella::text
