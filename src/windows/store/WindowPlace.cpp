#include "WindowPlace.h"

#include "core/control/Placement.h"
#include "core/records/IniStore.h"

#include <string>
#include <vector>

namespace parzella::win {

namespace {

std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

RECT windowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

void moveTo(HWND hwnd, POINT p) {
    SetWindowPos(hwnd, nullptr, p.x, p.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

} // namespace

std::string placementText(const WINDOWPLACEMENT& place) {
    const RECT& n = place.rcNormalPosition;
    return "200," + std::to_string(place.flags) + "," + std::to_string(place.showCmd) + "," +
           std::to_string(n.left) + "," + std::to_string(n.top) + "," + std::to_string(n.right) + "," +
           std::to_string(n.bottom);
}

std::optional<POINT> storedTopLeft(const std::string& text) {
    const auto fields = splitFields(text);
    if (fields.size() != 7 || fields[0] != "200") return std::nullopt;
    std::int32_t n[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!IniStore::parseInteger(fields[static_cast<std::size_t>(3 + i)], n[i])) return std::nullopt;
    // No screen reaches this far; bounding the edge keeps the far edge of the window in range.
    constexpr std::int32_t reach = 1 << 24;
    const auto bound = [](std::int32_t v) { return v < -reach ? -reach : v > reach ? reach : v; };
    return POINT{bound(n[0]), bound(n[1])};
}

POINT clampInto(const RECT& rect, const RECT& area) {
    // LONG is 32 bits on Windows, as int is.
    const auto i = [](LONG v) { return static_cast<int>(v); };
    const control::ScreenPoint at = control::keptOnWorkArea(
        {i(rect.left), i(rect.top)}, i(rect.right - rect.left), i(rect.bottom - rect.top),
        {i(area.left), i(area.top), i(area.right - area.left), i(area.bottom - area.top)});
    return POINT{at.x, at.y};
}

void restoreWindowPlace(HWND hwnd, IniStore& ini) {
    const RECT now = windowRect(hwnd);
    const LONG w = now.right - now.left, h = now.bottom - now.top;
    const auto stored = storedTopLeft(ini.ReadString(PlaceSection, PlaceKey, ""));
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    if (!stored || !GetWindowPlacement(hwnd, &place)) {
        moveTo(hwnd, POINT{(GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2});
        return;
    }
    // The placement's own coordinates go back through the placement call; its size stays the window's.
    const LONG nw = place.rcNormalPosition.right - place.rcNormalPosition.left;
    const LONG nh = place.rcNormalPosition.bottom - place.rcNormalPosition.top;
    place.rcNormalPosition = RECT{stored->x, stored->y, stored->x + nw, stored->y + nh};
    // Handing back the show state of a window not shown yet would show it before its opening effect.
    if (!IsWindowVisible(hwnd)) place.showCmd = SW_HIDE;
    SetWindowPlacement(hwnd, &place);

    // Then, in screen coordinates: onto the screen that shows most of it; a place on a monitor that
    // is gone (unplugged, or a laptop away from its dock) shows on none, and comes back on the nearest.
    const RECT placed = windowRect(hwnd);
    HMONITOR monitor = MonitorFromRect(&placed, MONITOR_DEFAULTTONULL);
    if (!monitor) monitor = MonitorFromRect(&placed, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return;
    const POINT inside = clampInto(placed, info.rcWork);
    if (inside.x != placed.left || inside.y != placed.top) moveTo(hwnd, inside);
}

void storeWindowPlace(HWND hwnd, IniStore& ini) {
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    if (!GetWindowPlacement(hwnd, &place)) return;
    ini.WriteString(PlaceSection, PlaceKey, placementText(place));
    ini.DeleteValue(PlaceSection, std::string(PlaceKey) + "Color");
    ini.DeleteValue(PlaceSection, std::string(PlaceKey) + "Font");
}

} // namespace parzella::win
