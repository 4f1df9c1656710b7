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

// The two long texts, each a memo of its own dialog.
constexpr const char* RulesGerman = //
    "Parzella – die Spielregeln\n"
    "\n"
    "Lege die verwinkelten Figuren auf das Spielfeld und versuche, in der begrenzten Zeit alle "
    "Felder zu bedecken. Was offen bleibt, ist für die nächste Stufe verloren.\n"
    "\n"
    "Das Spielfeld ist ein Rechteck aus 20 mal 15 quadratischen Feldern. Nacheinander werden Dir "
    "Figuren angeboten; jede besteht aus höchstens 9 quadratischen Steinen und nimmt höchstens 3 mal 3 "
    "Felder ein. Lege sie in der vorgegebenen Zeit so, dass das Spielfeld möglichst vollständig bedeckt "
    "wird.\n"
    "\n"
    "Ist die Zeit abgelaufen, werden alle unbedeckten Felder entfernt, die gelegten Steine werden "
    "abgeräumt, und eine neue Stufe beginnt. So wird die zu bedeckende Fläche von Stufe zu Stufe "
    "kleiner und löchriger und die Zeit kürzer. Jeder gelegte Stein erhöht Deine Punktzahl.\n"
    "\n"
    "Die aktuelle Figur siehst Du rechts neben dem Spielfeld. Mit den Knöpfen daneben kannst Du "
    "sie drehen und spiegeln: eine Vierteldrehung im Uhrzeigersinn auch mit F6 oder der rechten "
    "Maustaste, gegen den Uhrzeigersinn mit F5 oder der rechten Maustaste und Alt, eine Spiegelung an "
    "der senkrechten Achse mit F7 oder der rechten Maustaste und Strg, an der waagerechten Achse mit "
    "F8 oder der rechten Maustaste und Alt und Strg.\n"
    "\n"
    "Eine Figur, die sich nicht legen lässt, kannst Du mit dem Bombenknopf oder F9 gegen einen "
    "Abzug von Punkten beseitigen. Der Hammerknopf oder F10 beendet die laufende Stufe und beginnt die "
    "nächste – für den Fall, dass nur noch wenig Platz frei ist und das Beseitigen zu viele Punkte "
    "kosten würde.\n"
    "\n"
    "Ein Klick mit der linken Maustaste auf ein Feld legt die Figur. Das rote Rechteck in der "
    "Mitte der Figur markiert das Einsetzfeld: Die gelegte Figur liegt zum angeklickten Feld so, "
    "wie sie im Vorschaufeld zum mittleren Feld liegt.\n"
    "\n"
    "Der schrumpfende Zeitbalken über dem Spielfeld zeigt die verbleibende Zeit; dabei wechselt er "
    "von Grün nach Rot.\n"
    "\n"
    "Das Spiel endet, wenn sich keine Figur mehr legen lässt. Ziel ist es, das Ende so lange wie "
    "möglich hinauszuzögern und dabei möglichst viele Punkte zu sammeln.\n"
    "\n"
    "Ein Tipp: Wer die Fläche möglichst kompakt bedeckt, hat es in der nächsten Stufe leichter.\n"
    "\n"
    "Alle weiteren Funktionen erreichst Du über die Werkzeugleiste.";
constexpr const char* RulesEnglish = //
    "Parzella – the rules\n"
    "\n"
    "Lay the angular pieces on the board and try to cover every field within the limited time. "
    "Whatever stays open is lost for the next level.\n"
    "\n"
    "The board is a rectangle of 20 by 15 square fields. One after another you are offered pieces of "
    "at most 9 square stones, covering at most 3 by 3 fields. Lay them within the given time so that "
    "the board is covered as completely as possible.\n"
    "\n"
    "When the time is up, every uncovered field is removed, the laid stones are taken away and a new "
    "level begins. So from level to level the area to cover gets smaller and more full of holes, and "
    "the time shorter. Every stone you lay adds to your points.\n"
    "\n"
    "The current piece is shown to the right of the board. The buttons beside it turn and flip it: a "
    "quarter turn clockwise also with F6 or the right mouse button, anticlockwise with F5 or the right "
    "mouse button and Alt, a mirror image about the vertical axis with F7 or the right mouse button and "
    "Ctrl, about the horizontal axis with F8 or the right mouse button and Alt and Ctrl.\n"
    "\n"
    "A piece that cannot be laid can be eliminated with the bomb button or F9, at a cost in points. "
    "The hammer button or F10 ends the current level and starts the next – for when little space is "
    "left and eliminating would cost too many points.\n"
    "\n"
    "A left click on a field of the board lays the piece. The red rectangle in the middle of the piece "
    "marks the insertion field: the laid piece lies relative to the clicked field as it lies relative "
    "to the middle field of the preview square.\n"
    "\n"
    "The shrinking time bar above the board shows the time left; it turns from green to red.\n"
    "\n"
    "The game ends when no piece can be laid any more. The aim is to put the end off as long as "
    "possible and to collect as many points as possible.\n"
    "\n"
    "A tip: covering the area as compactly as possible makes the next level easier.\n"
    "\n"
    "All other functions are reached through the toolbar.";
constexpr const char* TermsGerman = //
    "Nutzungsbedingungen\n"
    "\n"
    "Parzella ist Freeware. Du darfst das Spiel kostenlos benutzen, kopieren und an andere "
    "weitergeben, solange es vollständig und unverändert bleibt und dafür kein Geld verlangt wird.\n"
    "\n"
    "Wer Parzella auf Datenträgern oder in Sammlungen verbreiten möchte, die verkauft werden, braucht "
    "dafür die Erlaubnis der Autoren.\n"
    "\n"
    "Das Spiel wird so angeboten, wie es ist, ohne jede Gewähr. Die Autoren haften nicht für Schäden, "
    "die durch seine Benutzung entstehen, soweit das Gesetz es zulässt.\n"
    "\n"
    "Parzella speichert nur seine Einstellungen und die Bestenliste in Deinem Benutzerkonto. Es sammelt "
    "keine Daten und sendet nichts über das Netz.\n"
    "\n"
    "Über Anregungen, Lob und Fehlerberichte per E-Mail freuen wir uns. Viel Spaß beim Spielen!";
constexpr const char* TermsEnglish = //
    "Terms of use\n"
    "\n"
    "Parzella is freeware. You may use it free of charge, copy it and pass it on to others, as long as "
    "it stays complete and unchanged and no money is asked for it.\n"
    "\n"
    "Anyone who wants to spread Parzella on media or in collections that are sold needs the authors' "
    "permission.\n"
    "\n"
    "The game is offered as it is, without any warranty. As far as the law allows, the authors are not "
    "liable for any damage arising from its use.\n"
    "\n"
    "Parzella keeps only its settings and the list of best scores in your user account. It collects no "
    "data and sends nothing over the network.\n"
    "\n"
    "We are glad of ideas, praise and bug reports by mail. Have fun playing!";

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
    {Id::StartHintNew, {"Neues Spiel beginnen", "Neues Spiel beginnen"}},
    {Id::StartHintPause, {"Spiel anhalten", "Spiel anhalten"}},
    {Id::StartHintSound, {"Geräusche", "Geräusche"}},
    {Id::StartHintBackground, {"Hintergrund", "Hintergrund"}},
    {Id::StartHintHighscores, {"Bestenliste", "Bestenliste"}},
    {Id::StartHintExit, {"Beenden", "Beenden"}},
    {Id::StartHintRules, {"Hilfe anfordern", "Hilfe anfordern"}},
    {Id::StartHintInfo, {"Info anfordern", "Info anfordern"}},
    {Id::FaceNew, {"Neu", "New"}},
    {Id::FacePause, {"||", "||"}},
    {Id::FaceSound, {"♪", "♪"}},
    {Id::FaceBackground, {"▦", "▦"}},
    {Id::FaceHighscores, {"123", "123"}},
    {Id::FaceExit, {"X", "X"}},
    {Id::FaceRules, {"§", "§"}},
    {Id::FaceInfo, {"i", "i"}},
    {Id::FaceTongue, {"D/E", "D/E"}},
    {Id::FaceTurnLeft, {"↺", "↺"}},
    {Id::FaceTurnRight, {"↻", "↻"}},
    {Id::FaceMirrorHorizontal, {"↔", "↔"}},
    {Id::FaceMirrorVertical, {"↕", "↕"}},
    {Id::FaceBomb, {"F9", "F9"}},
    {Id::FaceHammer, {"F10", "F10"}},
    {Id::BannerAtStart, {BannerAtStart, BannerAtStart}},
    {Id::Banner,
     {"Klicke hier um die Zerebrix Homepage zu besuchen.     Die Zerebrix - eine Reihe von Denkspielen für "
      "alle "
      "von 8 bis 88.     Die legendären Zerebrix warten auf Dich.     ",
      "Click here do visit the Tamorin Homepage.     The Zerebrix - a series of non violent games for "
      "everyone "
      "between 8 and 88.     The legendary Zerebrix are waiting for you.     "}},
    {Id::PauseText, {PauseText, "Game paused! Left click to go on."}},
    {Id::StateRunning, {"Spiel läuft", "game running"}},
    {Id::StatePaused, {"Spiel angehalten", "game paused"}},
    {Id::StateOver, {"Spiel aus", "game over"}},
    {Id::ScoreWord, {"Punkte", "Score"}},
    {Id::LevelWord, {"Stufe", "Level"}},
    {Id::AskEndGame, {"Willst Du wirklich schon aufhören?", "Do you really want to go?"}},
    {Id::AskGiveUp, {"Willst Du das Spiel wirklich aufgeben?", "Do you really want to give up the game?"}},
    {Id::GameOver, {"Das Spiel ist leider aus!", "Sorry, the game is over!"}},
    {Id::NextLevel, {"Nächste Stufe!", "Next level!"}},
    {Id::Yes, {"Ja", "Yes"}},
    {Id::No, {"Nein", "No"}},
    {Id::Ok, {"OK", "OK"}},
    {Id::InfoTitle, {"Tamorin - Freeware-Info", "Tamorin - Freeware-Info"}},
    {Id::InfoProgram, {"Parzella V2.4 – ein Legespiel", "Parzella V2.4 – a puzzle game"}},
    {Id::InfoMember, {"Mitglied im Freundeskreis freier Spieleautoren", "Member of the circle of free game authors"}},
    {Id::InfoTerms, {TermsGerman, TermsEnglish}},
    {Id::InfoTermsName, {"Nutzungsbedingungen", "Terms of use"}},
    {Id::MailCaption, {"E-Mail:", "E-Mail:"}},
    {Id::HomepageCaption, {"Homepage:", "Homepage:"}},
    {Id::DialogTitle, {"Parzella", "Parzella"}},
    {Id::CloseName, {"Schließen", "Close"}},
    {Id::RulesText, {RulesGerman, RulesEnglish}},
    {Id::RulesName, {"Spielregeln", "Rules"}},
    {Id::ScoresTitle, {"Parzella - Bestenliste", "Parzella - Highscore"}},
    {Id::ScoresClear, {"Alle Einträge löschen.", "Clear all entries."}},
    {Id::ScoresListName, {"Die zehn besten Ergebnisse", "The ten best scores"}},
    {Id::ScoresNameName, {"Dein Name", "Your name"}},
    {Id::RankHeader, {"Platz", "Rank"}},
    {Id::NameHeader, {"Name", "Name"}},
    {Id::TongueTitle, {"Parzella V2.4", "Parzella V2.4"}},
    {Id::SpeakTongue, {"Ich spreche deutsch.", "I speak english."}},
    {Id::WindowTitle, {"Parzella V2.4 - Freeware", "Parzella V2.4 - Freeware"}},
    {Id::PageEnded, {"Auf Wiedersehen! „Neues Spiel“ beginnt die nächste Runde.", "Goodbye! \"New game\" starts the next round."}},
    {Id::SiteDescription,
     {"Ein Legespiel mit Figuren, einem Spielfeld und einer ablaufenden Uhr",
      "A puzzle game of pieces, a board and a shrinking clock"}},
    {Id::NoScript,
     {"Parzella läuft im Browser mit JavaScript: bitte schalte es für diese Seite ein.",
      "Parzella runs in the browser with JavaScript: please turn it on for this page."}},
    {Id::FieldName, {"Spielfeld", "Playing field"}},
    {Id::NameNew, {"Neues Spiel", "New game"}},
    {Id::NamePause, {"Spiel anhalten", "Pause the game"}},
    {Id::NameSound, {"Ton", "Sound"}},
    {Id::NameBackground, {"Anderer Hintergrund", "Next background"}},
    {Id::NameHighscores, {"Bestenliste", "Best scores"}},
    {Id::NameExit, {"Beenden", "Quit"}},
    {Id::NameRules, {"Spielregeln", "Rules"}},
    {Id::NameInfo, {"Über Parzella", "About Parzella"}},
    {Id::NameTongue, {"Sprache wählen", "Choose the language"}},
    {Id::NameTurnLeft, {"Links drehen", "Turn left"}},
    {Id::NameTurnRight, {"Rechts drehen", "Turn right"}},
    {Id::NameMirrorHorizontal, {"Links und rechts tauschen", "Mirror left to right"}},
    {Id::NameMirrorVertical, {"Oben und unten tauschen", "Mirror top to bottom"}},
    {Id::NameBomb, {"Figur wegwerfen", "Throw the piece away"}},
    {Id::NameHammer, {"Stufe aufgeben", "Give up the level"}},
    {Id::KeyWord, {"Taste ", "Key "}},
    {Id::CtrlKey, {"Strg+", "Ctrl+"}},
    {Id::ToolbarName, {"Werkzeugleiste", "Toolbar"}},
    {Id::BannerName, {"Zerebrix-Homepage besuchen", "Visit the Zerebrix homepage"}},
    {Id::LabelNew, {"Neu", "New"}},
    {Id::LabelPause, {"Pause", "Pause"}},
    {Id::LabelSound, {"Ton", "Sound"}},
    {Id::LabelBackground, {"Muster", "Pattern"}},
    {Id::LabelHighscores, {"Beste", "Best"}},
    {Id::LabelExit, {"Ende", "Quit"}},
    {Id::LabelRules, {"Regeln", "Rules"}},
    {Id::LabelInfo, {"Info", "Info"}},
    {Id::LabelTongue, {"Sprache", "Language"}},
    {Id::LabelBomb, {"Wegwerfen", "Throw away"}},
    {Id::LabelHammer, {"Aufgeben", "Give up"}},
    {Id::PauseTextTouch, {"Spiel angehalten! Tippe aufs Feld zum Weitermachen.", "Game paused! Tap the field to go on."}},
    {Id::OutOfMemory,
     {"Parzella hat keinen Speicher mehr; der letzte Schritt wurde nicht ausgeführt.",
      "Parzella ran out of memory; the last action was not completed."}},
    {Id::UnexpectedError,
     {"Parzella ist auf einen unerwarteten Fehler gestoßen; der letzte Schritt wurde nicht ausgeführt.",
      "Parzella met an unexpected error; the last action was not completed."}},
    {Id::UnexpectedErrorSaying,
     {"Parzella ist auf einen unerwarteten Fehler gestoßen; der letzte Schritt wurde nicht ausgeführt: %1",
      "Parzella met an unexpected error; the last action was not completed: %1"}},
    {Id::ModuleStopped,
     {"Parzella ist auf einen unerwarteten Fehler gestoßen und musste anhalten. Lade die Seite neu, um weiterzuspielen.",
      "Parzella met an unexpected error and had to stop. Reload the page to play on."}},
    {Id::CannotWrite,
     {"Der Wert \"%1\" = \"%2\" lässt sich nicht in die Einstellungsdatei %3 schreiben",
      "Cannot write the value \"%1\" = \"%2\" to the settings file %3"}},
    {Id::CannotDelete,
     {"Der Wert \"%1\" lässt sich nicht aus der Einstellungsdatei %2 löschen",
      "Cannot delete the value \"%1\" from the settings file %2"}},
    {Id::WriteFailedBecause, {"%1 (%2)", "%1 (%2)"}},
    {Id::NotARegularFile, {"keine reguläre Datei", "not a regular file"}},
    {Id::DamagedNotKept,
     {"die beschädigte Datei ließ sich nicht als %1.damaged aufbewahren",
      "the damaged file could not be kept as %1.damaged"}},
    {Id::CannotWriteBrowser,
     {"Der Wert \"%1=%2\" lässt sich nicht im Speicher des Browsers für diese Seite ablegen",
      "Cannot write the value \"%1=%2\" to the browser's storage of this page"}},
    {Id::CannotDeleteBrowser,
     {"Der Wert \"%1\" lässt sich nicht aus dem Speicher des Browsers für diese Seite löschen",
      "Cannot delete the value \"%1\" from the browser's storage of this page"}},
    {Id::PieceName, {"Figur", "Piece"}},
    {Id::TimeBarName, {"Restzeit", "Time left"}},
    {Id::PlaceTopLeft, {"oben links", "top left"}},
    {Id::PlaceTop, {"oben", "top"}},
    {Id::PlaceTopRight, {"oben rechts", "top right"}},
    {Id::PlaceLeft, {"links", "left"}},
    {Id::PlaceCentre, {"Mitte", "centre"}},
    {Id::PlaceRight, {"rechts", "right"}},
    {Id::PlaceBottomLeft, {"unten links", "bottom left"}},
    {Id::PlaceBottom, {"unten", "bottom"}},
    {Id::PlaceBottomRight, {"unten rechts", "bottom right"}},
    {Id::NoPiece, {"keine Figur", "no piece"}},
    {Id::OneStone, {"1 Stein", "1 stone"}},
    {Id::Stones, {"%1 Steine", "%1 stones"}},
    {Id::LevelIs, {"Stufe %1", "Level %1"}},
    {Id::ScoreIs, {"Punkte %1", "score %1"}},
    {Id::OneOpenCell, {"1 freies Feld", "1 open cell"}},
    {Id::OpenCells, {"%1 freie Felder", "%1 open cells"}},
    {Id::TargetAt, {"Ziel Spalte %1, Zeile %2", "target column %1, row %2"}},
    {Id::NoTarget, {"kein Ziel", "no target"}},
    {Id::SecondsLeft, {"%1 von %2 Sekunden", "%1 of %2 seconds"}},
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

std::string filled(const char* text, std::initializer_list<std::string_view> values) {
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        const std::size_t n =
            c[0] == '%' && c[1] >= '1' && c[1] <= '9' ? static_cast<std::size_t>(c[1] - '0') : 0;
        if (n >= 1 && n <= values.size()) {
            out += values.begin()[n - 1];
            ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

std::string scoreLine(std::int32_t score, std::int32_t level) {
    return scoreLine(std::to_string(score), std::to_string(level), germanTongue());
}

std::string scoreLine(const std::string& score, const std::string& level, bool german) {
    return std::string("  ") + get(Id::ScoreWord, german) + ": " + score + "     " + get(Id::LevelWord, german) +
           ": " + level;
}

} // namespace parzella::text
