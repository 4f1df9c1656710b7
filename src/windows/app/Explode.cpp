#include "Explode.h"

#include "Canvas.h"
#include "Delay.h"

#include <windows.h>

#include <cmath>

namespace parzella::win {

std::vector<draw::Rect> explodeOutlines(draw::Point from, const draw::Rect& target) {
    std::vector<draw::Rect> outlines;
    outlines.reserve(ExplodeSteps);
    const auto part = [](int k, int v) {
        return static_cast<int>(std::lround(k * static_cast<double>(v) / ExplodeSteps));
    };
    for (int k = 1; k <= ExplodeSteps; ++k)
        outlines.push_back({from.x + part(k, target.x - from.x), from.y + part(k, target.y - from.y),
                            part(k, target.w), part(k, target.h)});
    return outlines;
}

void explode(draw::Point from, const draw::Rect& target, int pauseMs) {
    HDC screen = GetDC(nullptr);
    if (!screen) return; // no screen to draw on: the window just appears
    const auto outlines = explodeOutlines(from, target);
    for (int pass = 0; pass < 2; ++pass)
        for (const draw::Rect& r : outlines) {
            if (pauseMs > 0) Delay(pauseMs);
            if (r.w <= 0 || r.h <= 0) continue;
            // A focus rectangle is drawn by inverting: the second pass takes each one away.
            const RECT rc{r.x, r.y, r.x + r.w, r.y + r.h};
            DrawFocusRect(screen, &rc);
            sendDrawingToScreen();
        }
    ReleaseDC(nullptr, screen);
}

} // namespace parzella::win
