#pragma once
#include "Canvas.h"
#include "Window.h"
#include "core/game/Game.h"

#include <functional>

namespace parzella::win {

// The playing field's surface on the screen: it only shows the canvas (WM_PAINT copies it) and
// reports the mouse, in its own device pixels.
class PaintBox : public Window {
public:
    static constexpr const wchar_t* ClassName = L"TPaintBox";

    struct Handlers {
        // Every press of any button, the second of a double click included.
        std::function<void(MouseButton, KeyModifiers, int x, int y)> pressed;
        // The left button let go over the field.
        std::function<void()> leftReleased;
        // The pointer moved to (x, y), or left the field (nothing).
        std::function<void(bool inside, int x, int y)> pointer;
    };

    void create(HINSTANCE instance, HWND parent, const Canvas& canvas, Handlers handlers);
    void setScale(int scale) { scale_ = scale; }
    int scale() const { return scale_; }
    // Pushes rectangle r of the canvas (layout pixels) to the screen at once.
    void show(const draw::Rect& r);

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void press(MouseButton button, WPARAM wParam, LPARAM lParam);

    const Canvas* canvas_ = nullptr;
    Handlers handlers_;
    int scale_ = 1;
    bool tracking_ = false;
};

} // namespace parzella::win
