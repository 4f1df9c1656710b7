#include "VirtualKeys.h"

#include <windows.h>

namespace parzella::win {

control::Key gameKey(unsigned vk) {
    using control::Key;
    switch (vk) {
    case VK_LEFT:
        return Key::Left;
    case VK_RIGHT:
        return Key::Right;
    case VK_UP:
        return Key::Up;
    case VK_DOWN:
        return Key::Down;
    case VK_RETURN:
        return Key::Enter;
    case VK_SPACE:
        return Key::Space;
    case 'P':
        return Key::P;
    case 'M':
        return Key::M;
    case 'B':
        return Key::B;
    case 'G':
        return Key::G;
    case 'N':
        return Key::N;
    case 'H':
        return Key::H;
    case 'Q':
        return Key::Q;
    case VK_F1:
        return Key::F1;
    case VK_F5:
        return Key::F5;
    case VK_F6:
        return Key::F6;
    case VK_F7:
        return Key::F7;
    case VK_F8:
        return Key::F8;
    case VK_F9:
        return Key::F9;
    case VK_F10:
        return Key::F10;
    default:
        return Key::Other;
    }
}

control::KeyPress gameKeyPress(unsigned vk, std::uint32_t lParam, HeldKeys held) {
    control::KeyPress press;
    press.key = gameKey(vk);
    press.ctrl = held.ctrl;
    press.alt = held.alt;
    press.meta = held.meta;
    press.repeat = (lParam & (1u << 30)) != 0;
    return press;
}

} // namespace parzella::win
