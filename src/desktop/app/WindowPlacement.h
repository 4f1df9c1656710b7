#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace parzella {

class IniStore;

// Keeps the main window's position in the settings value "MainForm": seven numbers joined by commas,
// the tag 200, flags, show state, and the left, top, right and bottom of the normal rectangle.
class WindowPlacement {
public:
    static constexpr const char* Section = "common";
    static constexpr const char* Key = "MainForm";

    // Fields split at every comma; two commas in a row give an empty field, a trailing comma adds
    // none, an empty text gives no fields.
    static std::vector<std::string> splitFields(const std::string& text);
    // The stored left and top, when the text is usable: seven fields, the first "200", fields 4 to 7
    // whole numbers.
    static std::optional<QPoint> storedPosition(const std::string& text);
    // Moves a rectangle, keeping its size, into the desktop: right, bottom, then left, top
    // (control::keptOnWorkArea, the rule that keeps the dialogs on the screen too).
    static QPoint clampIntoDesktop(const QRect& rect, const QRect& desktop);
    static QPoint centred(const QSize& window, const QRect& screen);
    static std::string placementText(int flags, int showState, const QRect& normal);

    // Where the window's outer frame goes: a usable stored place is moved into the screen that shows
    // most of it (the primary screen when none does), anything else centres the frame on the primary
    // screen. screens are the screens' whole areas, available their areas free of panels, in the same
    // order; the first is the primary screen.
    static QPoint framePosition(const std::string& stored, const QSize& frame,
                                const std::vector<QRect>& screens, const std::vector<QRect>& available);

    // Before the window is shown: moves its frame, of the window's size plus the given frame margins,
    // to the stored place or centred on the screen. Returns the frame's outline. Where the game cannot
    // place its windows (a Wayland client) the window is left where the compositor puts it.
    static QRect restore(QWidget* window, IniStore& ini, const QMargins& frame);
    // Once the window is shown and the window manager has framed it: when the frame differs from the
    // one restore() was given, places the real frame by the same rule. Gives up after timeoutMs.
    static void settleFrame(QWidget* window, IniStore& ini, const QMargins& assumed, int timeoutMs);
    // At the end: writes "MainForm", then deletes its "Color" and "Font" companions. Where the game
    // cannot place its windows, a usable stored place is kept as it was.
    static void store(const QWidget* window, IniStore& ini);

    static constexpr int ExplodeSteps = 40;
    // The opening effect's outlines: step k of 40 lies k/40 of the way from the point to the target's
    // corner and has k/40 of its size, each rounded; the last is the target itself.
    static std::vector<QRect> explodeOutlines(const QPoint& from, const QRect& target);
    // The opening effect: 40 dotted outlines growing from the mouse pointer to the window's outline,
    // drawn inverted onto the screen, then drawn again in the same order, which erases them. pauseMs
    // is the pause before each outline; betweenPasses, when given, runs once all 40 are on the screen.
    static void explode(const QRect& target, int pauseMs, const std::function<void()>& betweenPasses = {});
};

} // namespace parzella
