#include "GameKeys.h"

#include <QKeyEvent>

namespace parzella {

namespace {

control::Key gameKey(int key) {
    using control::Key;
    switch (key) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_P: return Key::P;
    case Qt::Key_M: return Key::M;
    case Qt::Key_B: return Key::B;
    case Qt::Key_G: return Key::G;
    case Qt::Key_N: return Key::N;
    case Qt::Key_H: return Key::H;
    case Qt::Key_Q: return Key::Q;
    case Qt::Key_F1: return Key::F1;
    case Qt::Key_F5: return Key::F5;
    case Qt::Key_F6: return Key::F6;
    case Qt::Key_F7: return Key::F7;
    case Qt::Key_F8: return Key::F8;
    case Qt::Key_F9: return Key::F9;
    case Qt::Key_F10: return Key::F10;
    default: return Key::Other;
    }
}

} // namespace

control::KeyPress gameKeyPress(const QKeyEvent& e) {
    return {gameKey(e.key()), e.modifiers().testFlag(Qt::ControlModifier), e.modifiers().testFlag(Qt::AltModifier),
            e.modifiers().testFlag(Qt::MetaModifier), e.isAutoRepeat()};
}

} // namespace parzella
