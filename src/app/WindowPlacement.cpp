/*
 * Saves the main window's frame as one comma-joined settings text, turns that text back into a
 * screen position, and plays the outline animation that precedes the window. store writes
 * placementText of the frame; restore reads the same section and key, has storedPosition pick the
 * corner out of splitFields' result, and then clamps that corner into the desktop or centres the
 * window. Only the position comes back: size and show state are written but not applied. explode
 * uses no settings; it draws on a temporary masked window and runs the event loop itself,
 * returning once the last outline is gone.
 */
#include "WindowPlacement.h"

#include "dialogs/IniStore.h"
#include "view/Effects.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace parzella {

std::vector<std::string> WindowPlacement::splitFields(const std::string& text) {
    std::vector<std::string> fields;
    if (text.empty())
        return fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            // After a trailing comma start equals the text's length, so nothing is added: "1,,2,"
            // gives "1", "" and "2".
            if (start < text.size())
                fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

std::optional<QPoint> WindowPlacement::storedPosition(const std::string& text) {
    const auto fields = splitFields(text);
    // The count is tested first, so fields[0] is read only when it exists.
    if (fields.size() != 7 || fields[0] != "200")
        return std::nullopt;
    std::int32_t numbers[4] = {};
    // Right and bottom are parsed only as a check: one unreadable number rejects the whole text,
    // although just left and top are returned.
    for (int i = 0; i < 4; ++i)
        if (!IniStore::parseInteger(fields[static_cast<std::size_t>(3 + i)], numbers[i]))
            return std::nullopt;
    return QPoint(numbers[0], numbers[1]);
}

QPoint WindowPlacement::clampIntoDesktop(const QRect& rect, const QRect& desktop) {
    // Edges as the window system keeps them: right and bottom lie one past the last pixel.
    long long left = rect.x(), top = rect.y();
    // The sums are made in 64 bits because stored coordinates may lie near the limits of int,
    // where adding a width would overflow.
    const long long w = rect.width(), h = rect.height();
    const long long dl = desktop.x(), dt = desktop.y();
    const long long dr = dl + desktop.width(), db = dt + desktop.height();
    // Right and bottom go first so that left and top win when the window is larger than the
    // desktop. A 2000 wide window on a desktop from 0 to 1920 is first moved to -80, then back to
    // 0, which keeps its top left corner in reach.
    if (left + w > dr)
        left = dr - w;
    if (top + h > db)
        top = db - h;
    if (left < dl)
        left = dl;
    if (top < dt)
        top = dt;
    return {static_cast<int>(left), static_cast<int>(top)};
}

QPoint WindowPlacement::centred(const QSize& window, const QRect& screen) {
    // A window larger than the screen gets a negative offset and sticks out evenly: 1100 on a 1024
    // wide screen at 0 starts at -38.
    return {screen.x() + (screen.width() - window.width()) / 2, screen.y() + (screen.height() - window.height()) / 2};
}

std::string WindowPlacement::placementText(int flags, int showState, const QRect& normal) {
    // Right and bottom are written as position plus size, not as QRect::right() and bottom(),
    // which are one less. Flags 0, state 1 and an 800 x 600 frame at (100, 50) give
    // "200,0,1,100,50,900,650".
    return "200," + std::to_string(flags) + "," + std::to_string(showState) + "," + std::to_string(normal.x()) +
           "," + std::to_string(normal.y()) + "," + std::to_string(normal.x() + normal.width()) + "," +
           std::to_string(normal.y() + normal.height());
}

void WindowPlacement::restore(QWidget* window, IniStore& ini) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The desktop spans the screens joined to the primary one, so a place on a second monitor is
    // kept; centring uses the primary screen alone.
    const QRect desktop = screen ? screen->availableVirtualGeometry() : screenRect;
    const QSize size = window->frameGeometry().size();
    if (auto pos = storedPosition(ini.ReadString(Section, Key, ""))) {
        window->move(clampIntoDesktop(QRect(*pos, size), desktop));
    } else {
        window->move(centred(size, screenRect));
    }
}

void WindowPlacement::store(const QWidget* window, IniStore& ini) {
    // The frame's corner is stored because QWidget::move in restore also places the frame, not the
    // client area.
    const QRect frame = window->frameGeometry();
    const int showState = window->isMinimized() ? 2 : 1; // shown minimised or normal
    ini.WriteString(Section, Key, placementText(0, showState, frame));
    ini.DeleteValue(Section, std::string(Key) + "Color");
    ini.DeleteValue(Section, std::string(Key) + "Font");
}

namespace {

// A frameless window whose shape is the union of the outlines drawn so far.
class OutlineWindow : public QWidget {
public:
    explicit OutlineWindow(const QRect& area)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(area);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A dotted line: alternating dark and light pixels, visible on any background.
        QPainter p(this);
        QImage dots(2, 2, QImage::Format_RGB32);
        dots.setPixel(0, 0, qRgb(0, 0, 0));
        dots.setPixel(1, 1, qRgb(0, 0, 0));
        dots.setPixel(1, 0, qRgb(255, 255, 255));
        dots.setPixel(0, 1, qRgb(255, 255, 255));
        p.fillRect(rect(), QBrush(dots));
    }
};

QRegion ring(const QRect& r) {
    // Up to two pixels wide or high there is no inside to cut out, so the rectangle itself is the
    // ring. A 3 x 3 rectangle loses its middle pixel and keeps 8.
    if (r.width() <= 2 || r.height() <= 2)
        return QRegion(r);
    return QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
}

} // namespace

void WindowPlacement::explode(const QRect& target, int pauseMs) {
    const QPoint cursor = QCursor::pos();
    std::vector<QRect> outlines;
    for (int k = 1; k <= 40; ++k) {
        // With the pointer at x 100 and the target at x 300, step 10 lies at 100 + 10 * 200 / 40 =
        // 150.
        const int left = cursor.x() + static_cast<int>(std::lround(k * (target.x() - cursor.x()) / 40.0));
        const int top = cursor.y() + static_cast<int>(std::lround(k * (target.y() - cursor.y()) / 40.0));
        const int w = static_cast<int>(std::lround(k * target.width() / 40.0));
        const int h = static_cast<int>(std::lround(k * target.height() / 40.0));
        // Early steps of a small target can round to size 0; one pixel is the least, so that no
        // outline is empty.
        outlines.emplace_back(left, top, std::max(w, 1), std::max(h, 1));
    }
    // The window is made large enough for the whole run at the start, so later frames change only
    // its mask, not its geometry.
    QRect area;
    for (const QRect& r : outlines)
        area = area.united(r);
    OutlineWindow shape(area);
    QRegion drawn;
    // Only the outline just added needs painting; a vanishing one only leaves the shape.
    auto showRegion = [&](const QRegion& region, const QRegion& added) {
        if (region.isEmpty()) {
            shape.hide();
        } else {
            shape.setMask(region);
            if (!shape.isVisible())
                shape.show();
            if (!added.isEmpty())
                shape.update(added);
        }
        // Showing and painting happen only when events are processed, and this loop blocks the
        // normal event loop. User input stays queued until the animation is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Drawn once they appear, drawn again they vanish, as an inverting outline would.
    for (const QRect& r : outlines) {
        if (pauseMs > 0)
            Delay(pauseMs);
        // Outlines are in screen coordinates, masks in the window's own, hence the shift by the
        // area's corner.
        const QRegion added = ring(r).translated(-area.topLeft());
        drawn = drawn.united(added);
        showRegion(drawn, added);
    }
    for (const QRect& r : outlines) {
        if (pauseMs > 0)
            Delay(pauseMs);
        drawn = drawn.subtracted(ring(r).translated(-area.topLeft()));
        showRegion(drawn, QRegion());
    }
    shape.hide();
}

} // namespace parzella
