// The Windows key codes the window reads, as the game's keys, and what they ask of the game.
#include "windows/app/VirtualKeys.h"
#include "core/game/Game.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace parzella::win {
namespace {

using control::Command;
using control::Key;

struct KeyCase {
    unsigned vk;
    Key key;
};

TEST(VirtualKeys, EachCodeTheGameAnswersIsItsKeyAndEveryOtherIsOther) {
    const KeyCase cases[] = {
        {VK_LEFT, Key::Left},
        {VK_RIGHT, Key::Right},
        {VK_UP, Key::Up},
        {VK_DOWN, Key::Down},
        {VK_RETURN, Key::Enter},
        {VK_SPACE, Key::Space},
        {'P', Key::P},
        {'M', Key::M},
        {'B', Key::B},
        {'G', Key::G},
        {'N', Key::N},
        {'H', Key::H},
        {'Q', Key::Q},
        {VK_F1, Key::F1},
        {VK_F5, Key::F5},
        {VK_F6, Key::F6},
        {VK_F7, Key::F7},
        {VK_F8, Key::F8},
        {VK_F9, Key::F9},
        {VK_F10, Key::F10},
        // Near misses: the neighbours of the function keys, the keypad's digits (whose codes are
        // those of the lower-case letters a to i), modifiers alone.
        {VK_F2, Key::Other},
        {VK_F4, Key::Other},
        {VK_F11, Key::Other},
        {VK_NUMPAD2, Key::Other},
        {VK_NUMPAD1, Key::Other},
        {'g', Key::Other},
        {'b', Key::Other},
        {VK_SHIFT, Key::Other},
        {VK_CONTROL, Key::Other},
        {VK_MENU, Key::Other},
        {VK_ESCAPE, Key::Other},
        {VK_TAB, Key::Other},
        {VK_PRIOR, Key::Other},
        {0, Key::Other},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(gameKey(c.vk), c.key) << "virtual key " << c.vk;
}

TEST(VirtualKeys, TheRepeatBitAndTheHeldModifiersCarryOver) {
    // lParam of a first press: repeat count 1, the scan code; bit 30 set: the key was already down.
    const std::uint32_t first = 0x00410001u, again = first | (1u << 30);
    EXPECT_FALSE(gameKeyPress(VK_RIGHT, first, {}).repeat);
    EXPECT_TRUE(gameKeyPress(VK_RIGHT, again, {}).repeat);
    const control::KeyPress held = gameKeyPress('N', first, {true, false, false});
    EXPECT_TRUE(held.ctrl);
    EXPECT_FALSE(held.alt);
    EXPECT_FALSE(held.meta);
    EXPECT_TRUE(gameKeyPress(VK_F5, first, {false, true, false}).alt);
    EXPECT_TRUE(gameKeyPress(VK_F5, first, {false, false, true}).meta);
}

struct ActionCase {
    unsigned vk;
    HeldKeys held;
    bool repeat;
    control::KeyAction action;
};

// The whole road from a WM_KEYDOWN to what the game is asked to do.
TEST(VirtualKeys, KeyMessagesAskForTheGamesCommands) {
    const ActionCase cases[] = {
        {VK_F5, {}, false, {Command::FunctionKey, vkF5}},
        {VK_F10, {}, false, {Command::FunctionKey, vkF10}},
        // The function keys whatever is held, and also held down.
        {VK_F9, {true, true, false}, true, {Command::FunctionKey, vkF9}},
        {VK_F10, {false, true, false}, false, {Command::FunctionKey, vkF10}},
        {VK_LEFT, {}, true, {Command::TargetLeft}},
        {VK_DOWN, {}, false, {Command::TargetDown}},
        {VK_RETURN, {}, false, {Command::Drop}},
        {VK_SPACE, {}, false, {Command::Drop}},
        {VK_SPACE, {}, true, {}},
        {'P', {}, false, {Command::Pause}},
        {'G', {}, false, {Command::Outline}},
        {VK_F1, {}, false, {Command::Rules}},
        {'N', {true, false, false}, false, {Command::NewGame}},
        {'H', {true, false, false}, false, {Command::Highscores}},
        {'Q', {true, false, false}, false, {Command::Quit}},
        // Without Ctrl, N is nothing; AltGr (Ctrl and Alt) with Q is a character, not quitting.
        {'N', {}, false, {}},
        {'Q', {true, true, false}, false, {}},
        // Alt+F4 is the system's: the game asks for nothing and the key goes on to Windows.
        {VK_F4, {false, true, false}, false, {}},
    };
    for (const ActionCase& c : cases) {
        const std::uint32_t lParam = 1u | (c.repeat ? 1u << 30 : 0u);
        EXPECT_EQ(control::actionFor(gameKeyPress(c.vk, lParam, c.held), false), c.action)
            << "virtual key " << c.vk << (c.held.ctrl ? " ctrl" : "") << (c.held.alt ? " alt" : "")
            << (c.repeat ? " repeated" : "");
    }
}

} // namespace
} // namespace parzella::win
