#pragma once
#include <QMargins>
#include <memory>
#include <optional>

class QWidget;

namespace parzella {

class ScreenOutlines;

// What the game asks of the desktop beyond Qt. Each platform supplies these in a file of its own:
// x11/ for an X11 display; nox11/ for builds without X11. Where the window system cannot do a thing
// (a Wayland client can neither draw outside its windows nor place them), the answer says so and
// the game goes without.
namespace desktop {

// Outlines drawn over the whole screen, or null where the game cannot draw there.
std::unique_ptr<ScreenOutlines> openScreenOutlines();

// The window manager's frame around the window, in logical pixels, asked for before the window is
// first shown (waiting up to waitMs for the answer); nothing when the window system does not tell.
std::optional<QMargins> frameMarginsBeforeShow(QWidget* window, int waitMs);
// Puts the question ahead of time, so the window manager answers while the window is still being
// built and frameMarginsBeforeShow finds the answer waiting. The window is created on the server.
void askFrameMarginsEarly(QWidget* window);

// Whether the game can place its own windows on the screen.
bool placesWindows();

} // namespace desktop
} // namespace parzella
