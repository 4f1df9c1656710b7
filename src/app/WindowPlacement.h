#pragma once
#include <QPoint>
#include <QRect>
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
    // Moves a rectangle, keeping its size, into the desktop: right, bottom, then left, top.
    static QPoint clampIntoDesktop(const QRect& rect, const QRect& desktop);
    static QPoint centred(const QSize& window, const QRect& screen);
    static std::string placementText(int flags, int showState, const QRect& normal);

    // Where a window of `size` opens for the stored text: its stored place kept inside the desktop,
    // or centred on the screen.
    static QPoint restoredPosition(const std::string& text, const QSize& size, const QRect& screen, const QRect& desktop);
    // Before the window is shown: to the stored place, or centred on the screen.
    static void restore(QWidget* window, IniStore& ini);
    // At the end: writes "MainForm", then deletes its "Color" and "Font" companions.
    static void store(const QWidget* window, IniStore& ini);

    static constexpr int ExplodeSteps = 40;
    // The opening effect's outlines: step k of 40 lies k/40 of the way from the point to the target's
    // corner and has k/40 of its size, each rounded; the last is the target itself.
    static std::vector<QRect> explodeOutlines(const QPoint& from, const QRect& target);
    // The opening effect: 40 dotted outlines growing from the mouse pointer to the window's outline,
    // drawn inverted onto the screen, then drawn again in the same order, which erases them. pauseMs
    // is the pause before each outline.
    static void explode(const QRect& target, int pauseMs);
};

} // namespace parzella
