#pragma once
#include <future>

namespace parzella {

// Work the window's first frame and its accessibility need that can be done without the window, on a
// second thread while the window is built and shown:
// - the connection to the desktop's session bus, which Qt's accessibility bridge opens as the first
//   control is made and otherwise waits for on this thread;
// - the desktop's font configuration and Qt's list of the installed fonts, which the first text drawn
//   (the score line, in the first frame) otherwise loads itself: about 35 million instructions, the
//   largest piece of the start.
// Call once the application object exists and before any control is made. Whatever this thread needs
// before the other is done waits for it, as it would wait for its own work. The future is ready once
// the work is done.
std::future<void> startWorkAhead();

} // namespace parzella
