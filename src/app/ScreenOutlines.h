#pragma once
#include <QRect>
#include <vector>

namespace parzella {

// Draws dotted outlines straight onto the screen, over every window, by inverting every other pixel
// (a checkerboard fixed to the screen). Drawing the same outline again restores what was there, so a
// set of outlines drawn twice leaves the screen as it was, whatever their order and overlaps.
// Works on an X11 display; elsewhere (or without a display) nothing is drawn and available() is false.
// Rectangles are in the screen's device pixels.
class ScreenOutlines {
public:
    ScreenOutlines();
    ~ScreenOutlines();
    ScreenOutlines(const ScreenOutlines&) = delete;
    ScreenOutlines& operator=(const ScreenOutlines&) = delete;

    bool available() const { return gc_ != nullptr; }
    // Inverts the dotted outline of r (one pixel wide, inside r) and sends it to the display at once.
    void invert(const QRect& r);
    // Waits until the display has drawn everything sent so far.
    void sync();

    // The one-pixel strips that make up the outline of r, none overlapping another.
    static std::vector<QRect> strips(const QRect& r);

private:
    void* display_ = nullptr;
    unsigned long root_ = 0;
    unsigned long stipple_ = 0;
    void* gc_ = nullptr;
};

} // namespace parzella
