#pragma once
#include <functional>

namespace parzella {
struct GameModel;
}

namespace parzella::draw {

class Field;

// The four animations. They only draw, from the model as it stands; the game core changes the model
// after them. Each frame is pushed to the screen before the wait that follows it. How to wait is the
// front end's: the desktop sleeps without handling events, a browser yields to its event loop.
class Effects {
public:
    Effects(const GameModel& model, Field& field, std::function<void(int ms)> wait)
        : m_(model), f_(field), wait_(std::move(wait)) {}

    void drawPlace(int c, int r);
    void drawDiscard();
    void drawReveal();
    void drawSweep();

private:
    void wait(int ms) {
        if (wait_)
            wait_(ms);
    }

    const GameModel& m_;
    Field& f_;
    std::function<void(int)> wait_;
};

} // namespace parzella::draw
