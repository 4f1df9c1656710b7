#pragma once
#include <functional>

namespace parzella {

class FieldPainter;
struct GameModel;

// Waits until more than ms milliseconds have passed on a monotonic clock. Handles no events.
void Delay(int ms);

// The four animations. They only draw, from the model as it stands; the game core changes the model
// after them. Each frame is pushed to the screen before the wait that follows it.
class Effects {
public:
    Effects(const GameModel& model, FieldPainter& painter, std::function<void(int)> wait = Delay)
        : m_(model), p_(painter), wait_(std::move(wait)) {}

    void drawPlace(int c, int r);
    void drawDiscard();
    void drawReveal();
    void drawSweep();

private:
    const GameModel& m_;
    FieldPainter& p_;
    std::function<void(int)> wait_;
};

} // namespace parzella
