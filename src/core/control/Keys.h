#pragma once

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
    int functionKey = 0; // the game's key code (VK_F5 to VK_F10) when command is FunctionKey
    bool operator==(const KeyAction&) const = default;
};

// Which command a press runs. F5 to F10 act whatever the modifiers and also when held; everything
// else only while none of the game's dialogs is open, and only once per press except the target's
// arrows, which step again while held. Shift is not looked at. The front end never marks a key as
// handled, so the desktop's own keys (Alt+F4 and the like) keep working.
KeyAction actionFor(const KeyPress& press, bool dialogOpen);

} // namespace parzella::control
