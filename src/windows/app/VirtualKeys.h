#pragma once
#include "core/control/Keys.h"

#include <cstdint>

namespace parzella::win {

// The modifiers held with a key, as the window reads them from the keyboard's state.
struct HeldKeys {
    bool ctrl = false;
    bool alt = false;
    bool meta = false; // either Windows key
};

// A Windows virtual-key code as one of the keys the game answers (control/Keys.h); every other
// code is Key::Other. The keypad's Enter is VK_RETURN too, and so is the game's Enter.
control::Key gameKey(unsigned vk);

// A WM_KEYDOWN or WM_SYSKEYDOWN as the game's key press: its code, the modifiers held, and whether
// the keyboard sends it again while the key is held (bit 30 of the message's lParam: the key was
// already down).
control::KeyPress gameKeyPress(unsigned vk, std::uint32_t lParam, HeldKeys held);

} // namespace parzella::win
