#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace parzella::text {

// Every text the game shows, in German and English, UTF-8. Both front ends take their texts from
// here (the browser page through the texts.js its build writes from this table, the browser's module
// for its error messages directly); a text that depends on numbers (the score line) is put together
// by the functions below.
enum class Id {
    // Tool tips and names of the buttons, in the order the main window sets them.
    HintNew,
    HintPause,
    HintSound,
    HintBackground,
    HintHighscores,
    HintExit,
    HintRules,
    HintInfo,
    HintTongue,
    HintTurnLeft,
    HintTurnRight,
    HintMirrorHorizontal,
    HintMirrorVertical,
    HintBomb,
    HintHammer,
    // The toolbar's hints before a language is chosen, German in both (the field's buttons start
    // with the German of their own hints).
    StartHintNew,
    StartHintPause,
    StartHintSound,
    StartHintBackground,
    StartHintHighscores,
    StartHintExit,
    StartHintRules,
    StartHintInfo,
    // What a button shows in place of its picture when the picture is missing, in the order of the
    // hints.
    FaceNew,
    FacePause,
    FaceSound,
    FaceBackground,
    FaceHighscores,
    FaceExit,
    FaceRules,
    FaceInfo,
    FaceTongue,
    FaceTurnLeft,
    FaceTurnRight,
    FaceMirrorHorizontal,
    FaceMirrorVertical,
    FaceBomb,
    FaceHammer,
    // The banner under the field.
    BannerAtStart,
    Banner,
    // Over the field while the game is paused.
    PauseText,
    // The field's state, for assistive technology, as the last part of the field's description.
    StateRunning,
    StatePaused,
    StateOver,
    // The score line's words.
    ScoreWord,
    LevelWord,
    // The questions and messages.
    AskEndGame,
    AskGiveUp,
    GameOver,
    NextLevel,
    Yes,
    No,
    // The caption of every dialog's OK button.
    Ok,
    // The info dialog.
    InfoTitle,
    InfoProgram,
    InfoMember,
    InfoTerms,
    InfoTermsName,
    MailCaption,
    HomepageCaption,
    // The title of the rules dialog, the message boxes and the error box.
    DialogTitle,
    // The close box in a dialog's title bar, for assistive technology (the browser page draws it).
    CloseName,
    // The rules dialog.
    RulesText,
    RulesName,
    // The best scores dialog.
    ScoresTitle,
    ScoresClear,
    ScoresListName,
    ScoresNameName,
    // The best scores' column headers; the points column is headed by ScoreWord.
    RankHeader,
    NameHeader,
    // The language dialog's title, and its buttons: the German one shows the German text, the
    // English one the English text, whatever language is chosen.
    TongueTitle,
    SpeakTongue,
    // The main window's title.
    WindowTitle,
    // The line the browser page shows once the game is left.
    PageEnded,
    // The browser page's description, shown where the browser offers to install it as an app.
    SiteDescription,
    // What the browser page says where scripts are turned off.
    NoScript,
    // The field's name for assistive technology.
    FieldName,
    // What each button does, in the order of the hints: the names a screen reader speaks, and the
    // words before the key that does the same ("Taste Strg+N").
    NameNew,
    NamePause,
    NameSound,
    NameBackground,
    NameHighscores,
    NameExit,
    NameRules,
    NameInfo,
    NameTongue,
    NameTurnLeft,
    NameTurnRight,
    NameMirrorHorizontal,
    NameMirrorVertical,
    NameBomb,
    NameHammer,
    KeyWord,
    CtrlKey,
    // The toolbar's and the banner's names.
    ToolbarName,
    BannerName,
    // The short words under the buttons' pictures on a touch screen, which shows no tool tips: the
    // toolbar's, in the order of the hints, then the bomb's and the hammer's.
    LabelNew,
    LabelPause,
    LabelSound,
    LabelBackground,
    LabelHighscores,
    LabelExit,
    LabelRules,
    LabelInfo,
    LabelTongue,
    LabelBomb,
    LabelHammer,
    // Over the field while the game is paused, on a touch screen: there it goes on by a tap.
    PauseTextTouch,
    // The error box's messages: %1 the error's own words; the settings file's key, value and path.
    OutOfMemory,
    UnexpectedError,
    UnexpectedErrorSaying,
    // The browser's module met a failure it cannot go on from (memory used up).
    ModuleStopped,
    CannotWrite,
    CannotDelete,
    // A refused write of the settings file with the reason after it: %1 the message above, %2 the
    // reason (the system's own words, or one of the two below).
    WriteFailedBecause,
    NotARegularFile,
    DamagedNotKept,
    // The browser's storage refused a write: %1 the value's name, %2 its text.
    CannotWriteBrowser,
    CannotDeleteBrowser,
    // The parts of the field and what a screen reader says about them; %1 and %2 stand for
    // numbers put in by the front end.
    PieceName,
    TimeBarName,
    PlaceTopLeft,
    PlaceTop,
    PlaceTopRight,
    PlaceLeft,
    PlaceCentre,
    PlaceRight,
    PlaceBottomLeft,
    PlaceBottom,
    PlaceBottomRight,
    NoPiece,
    OneStone,
    Stones,
    LevelIs,
    ScoreIs,
    OneOpenCell,
    OpenCells,
    TargetAt,
    NoTarget,
    SecondsLeft,
    Count
};

struct Pair {
    const char* german;
    const char* english;
};

// The pair of one text.
const Pair& pair(Id id);
// The text in the language chosen now (Tongue).
const char* get(Id id);
inline const char* get(Id id, bool german) {
    return german ? pair(id).german : pair(id).english;
}

// The text with %1, %2 ... replaced by the values in their order, in one pass: a value that itself
// holds "%2" stays as it is. A placeholder without a value stays too.
std::string filled(const char* text, std::initializer_list<std::string_view> values);

// The line under the toolbar: "  Punkte: 12     Stufe: 3" or "  Score: 12     Level: 3".
std::string scoreLine(std::int32_t score, std::int32_t level);
// The same line with the score and level given as text, in the given language (the browser page
// puts its placeholders there).
std::string scoreLine(const std::string& score, const std::string& level, bool german);

} // namespace parzella::text
