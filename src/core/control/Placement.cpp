#include "Placement.h"

#include <algorithm>

namespace parzella::control {

ScreenPoint placementOver(int mainLeft, int mainTop, int mainWidth, int mainHeight, int mainClientHeight,
                          int dlgWidth, int dlgHeight) {
    return {mainLeft + (mainWidth - dlgWidth) / 2, mainTop + mainHeight - (mainClientHeight + dlgHeight) / 2};
}

namespace {
// One axis: the far edge is pulled in first, then the near edge, so the near edge wins when the
// window is longer than the room. Wide enough for any int, as a stored place read from a file may be;
// the result lies between the start and `at`, so it is an int again.
int keptOn(int at, int length, int start, int room) {
    const long long farthest = static_cast<long long>(start) + room - length;
    return static_cast<int>(
        std::max(std::min(static_cast<long long>(at), farthest), static_cast<long long>(start)));
}
} // namespace

ScreenPoint keptOnWorkArea(ScreenPoint at, int w, int h, const ScreenRect& workArea) {
    return {keptOn(at.x, w, workArea.x, workArea.w), keptOn(at.y, h, workArea.y, workArea.h)};
}

} // namespace parzella::control
