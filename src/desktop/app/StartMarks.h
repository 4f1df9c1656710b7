#pragma once
// Marks of the start's steps for bench/startup/steps.py, which sets them beside an empty Qt window's:
// each writes the monotonic clock and the step's name to stderr. Only the bench's copy of the game
// (parzella_marks) has them; in the game itself they are empty.
#ifdef PARZELLA_START_MARKS
#include <cstdio>
#include <ctime>
#endif

namespace parzella {

inline void startMark([[maybe_unused]] const char* step) {
#ifdef PARZELLA_START_MARKS
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "start-mark %.3f %s\n",
                 static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6, step);
#endif
}

} // namespace parzella
