#pragma once
#include "core/draw/Effects.h"
#include "desktop/view/FieldPainter.h"

#include <functional>

namespace parzella {

// Waits until more than ms milliseconds have passed on a monotonic clock. Handles no events.
void Delay(int ms);

// The four animations on the desktop's canvas, waiting with Delay between frames.
class Effects : public draw::Effects {
public:
    Effects(const GameModel& model, FieldPainter& painter, std::function<void(int)> wait = Delay)
        : draw::Effects(model, painter.field(), std::move(wait)) {}
};

} // namespace parzella
