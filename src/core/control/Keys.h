#pragma once
#include "core/game/GameModel.h"

#include <optional>

namespace parzella {
class Game;
}

namespace parzella::control {

// The keys the game answers, named apart from any toolkit; each front end maps its own key codes to
// these and everything else to Other.
enum class Key {
    Other,
    Left,
    Right,
    Up,
    Down,
    Enter, // both Return and the keypad's Enter
    Space,
    P,
    M,
    B,
    G,
    N,
    H,
    Q,
    F1,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
};

struct KeyPress {
    Key key = Key::Other;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;   // the system key (Windows key, Command)
    bool repeat = false; // sent again by the keyboard while the key is held
};

// What a key press asks for. The function keys go to the game's own key handler (Game::FormKeyDown),
// which knows turning, mirroring, the bomb and the hammer.
enum class Command {
    None,
    TargetLeft,
    TargetRight,
    TargetUp,
    TargetDown,
    Drop,
    Pause, // pause, or go on when paused
    Sound,
    Background,
    Outline, // the outline under the mouse pointer on or off
    Rules,
    NewGame,
    Highscores,
    Quit, // with the same questions as closing the window
    FunctionKey,
};

struct KeyAction {
    Command command = Command::None;
    int functionKey = 0; // the game's key code (vkF5 to vkF10) when command is FunctionKey
    bool operator==(const KeyAction&) const = default;
};

// Which command a press runs. F5 to F10 act whatever the modifiers and also when held; everything
// else only while none of the game's dialogs is open, and only once per press except the target's
// arrows, which step again while held. Shift is not looked at. The front end never marks a key as
// handled, so the desktop's own keys (Alt+F4 and the like) keep working.
KeyAction actionFor(const KeyPress& press, bool dialogOpen);

// The window's controls, alike in both front ends: the toolbar, the six buttons on the field, the
// pause text and the switch of the outline under the pointer. The browser page sends these numbers
// (site/game.js, Command).
enum class Control : int {
    New = 1,
    Pause,
    Sound,
    Back,
    Highscore,
    Quit,
    Tongue,
    Rules,
    Info,
    Left,
    Right,
    Horiz,
    Vert,
    Blast,
    GiveUp,
    PauseText,
    Landing,
};

// The control a key's command works, in the game's state now: the pause key goes on while the game
// is paused, as a click on the pause text does, and presses the pause button otherwise. Nothing for
// the commands the game runs itself (runOnGame) and for None.
std::optional<Control> controlFor(Command command, TGameState state);

// Runs what a key asks of the game itself: the target's steps, the drop, the function keys. False
// when the key asks for nothing or for a control (controlFor), which the front end works.
bool runOnGame(Game& game, const KeyAction& action);

} // namespace parzella::control
