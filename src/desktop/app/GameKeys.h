#pragma once
#include "core/control/Keys.h"

class QKeyEvent;

namespace parzella {

// A key pressed in the window as the game's own key (control/Keys.h): Qt's key code mapped to the
// keys the game answers, every other key Other, with its modifiers and whether it is held.
control::KeyPress gameKeyPress(const QKeyEvent& e);

} // namespace parzella
