#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace parzella::text {

// Every text the game shows, in German and English, UTF-8. Both front ends take their texts from
// here; a text that depends on numbers (the score line) is put together by the functions below.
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
    // The banner under the field.
    BannerAtStart,
    Banner,
    // Over the field while the game is paused.
    PauseText,
    // The field's state, for assistive technology.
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

// The line under the toolbar: "  Punkte: 12     Stufe: 3" or "  Score: 12     Level: 3".
std::string scoreLine(std::int32_t score, std::int32_t level);

} // namespace parzella::text
