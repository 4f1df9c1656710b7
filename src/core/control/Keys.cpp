#include "Keys.h"

#include "core/game/Game.h"

namespace parzella::control {

KeyAction actionFor(const KeyPress& press, bool dialogOpen) {
    switch (press.key) {
    case Key::F5:
        return {Command::FunctionKey, vkF5};
    case Key::F6:
        return {Command::FunctionKey, vkF6};
    case Key::F7:
        return {Command::FunctionKey, vkF7};
    case Key::F8:
        return {Command::FunctionKey, vkF8};
    case Key::F9:
        return {Command::FunctionKey, vkF9};
    case Key::F10:
        return {Command::FunctionKey, vkF10};
    default:
        break;
    }
    if (dialogOpen) return {};
    const bool plain = !press.ctrl && !press.alt && !press.meta;
    const bool ctrlOnly = press.ctrl && !press.alt && !press.meta;
    if (plain) {
        switch (press.key) {
        case Key::Left:
            return {Command::TargetLeft};
        case Key::Right:
            return {Command::TargetRight};
        case Key::Up:
            return {Command::TargetUp};
        case Key::Down:
            return {Command::TargetDown};
        default:
            break;
        }
        if (press.repeat) return {};
        switch (press.key) {
        case Key::Enter:
        case Key::Space:
            return {Command::Drop};
        case Key::P:
            return {Command::Pause};
        case Key::M:
            return {Command::Sound};
        case Key::B:
            return {Command::Background};
        case Key::G:
            return {Command::Outline};
        case Key::F1:
            return {Command::Rules};
        default:
            return {};
        }
    }
    if (ctrlOnly && !press.repeat) {
        switch (press.key) {
        case Key::N:
            return {Command::NewGame};
        case Key::H:
            return {Command::Highscores};
        case Key::Q:
            return {Command::Quit};
        default:
            return {};
        }
    }
    return {};
}

std::optional<Control> controlFor(Command command, TGameState state) {
    switch (command) {
    case Command::Pause:
        return state == gsPaused ? Control::PauseText : Control::Pause;
    case Command::Sound:
        return Control::Sound;
    case Command::Background:
        return Control::Back;
    case Command::Outline:
        return Control::Landing;
    case Command::Rules:
        return Control::Rules;
    case Command::NewGame:
        return Control::New;
    case Command::Highscores:
        return Control::Highscore;
    case Command::Quit:
        return Control::Quit;
    case Command::None:
    case Command::TargetLeft:
    case Command::TargetRight:
    case Command::TargetUp:
    case Command::TargetDown:
    case Command::Drop:
    case Command::FunctionKey:
        break;
    }
    return std::nullopt;
}

bool runOnGame(Game& game, const KeyAction& action) {
    switch (action.command) {
    case Command::TargetLeft:
        game.moveTarget(-1, 0);
        return true;
    case Command::TargetRight:
        game.moveTarget(1, 0);
        return true;
    case Command::TargetUp:
        game.moveTarget(0, -1);
        return true;
    case Command::TargetDown:
        game.moveTarget(0, 1);
        return true;
    case Command::Drop:
        game.dropAtTarget();
        return true;
    case Command::FunctionKey:
        game.FormKeyDown(action.functionKey);
        return true;
    default:
        return false;
    }
}

} // namespace parzella::control
