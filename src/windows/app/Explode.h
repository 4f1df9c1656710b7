#pragma once
#include "core/draw/Raster.h"

#include <vector>

namespace parzella::win {

// The opening effect: 40 dotted outlines growing from the mouse pointer to the window's outline.
// Step k of 40 lies k/40 of the way from the pointer to the window's top left corner and has k/40 of
// its size, each rounded to the nearest pixel (halves away from zero); the last is the window's
// outline itself.
constexpr int ExplodeSteps = 40;
std::vector<draw::Rect> explodeOutlines(draw::Point from, const draw::Rect& target);

// Draws the outlines inverted onto the screen, one after another with a pause of pauseMs before
// each, then all of them again in the same order, which erases them. Handles no message meanwhile.
void explode(draw::Point from, const draw::Rect& target, int pauseMs);

} // namespace parzella::win
