#pragma once
#include <future>

namespace parzella {

// The desktop's font configuration and Qt's list of the installed fonts are loaded on a second thread
// while the window is built and shown, so that its first paint, the first text drawn, does not load
// them itself (about 35 million instructions, the largest piece of the start). Call once the
// application object exists and the game's font substitutes are in place; the first text drawn on
// this thread waits for the other thread if it has not finished. The future is ready once it has.
std::future<void> startLoadingFonts();

} // namespace parzella
