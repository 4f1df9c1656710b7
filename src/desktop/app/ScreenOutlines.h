#pragma once
#include <QRect>
#include <memory>
#include <vector>

namespace parzella {

// Draws dotted outlines straight onto the screen, over every window, by inverting every other pixel
// (a checkerboard fixed to the screen). Drawing the same outline again restores what was there, so a
// set of outlines drawn twice leaves the screen as it was, whatever their order and overlaps.
// Rectangles are in the screen's device pixels.
class ScreenOutlines {
public:
    virtual ~ScreenOutlines() = default;

    // Inverts the dotted outline of r (one pixel wide, inside r); it reaches the display with the
    // next flush or sync.
    virtual void invert(const QRect& r) = 0;
    // Sends everything drawn so far to the display.
    virtual void flush() = 0;
    // Waits until the display has drawn everything sent so far.
    virtual void sync() = 0;

    // The one-pixel strips that make up the outline of r, none overlapping another.
    static std::vector<QRect> strips(const QRect& r);
};

} // namespace parzella
