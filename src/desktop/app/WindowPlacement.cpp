#include "WindowPlacement.h"

#include "Desktop.h"
#include "ScreenOutlines.h"
#include "core/control/Placement.h"
#include "core/records/IniStore.h"
#include "desktop/view/Effects.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace parzella {

std::vector<std::string> WindowPlacement::splitFields(const std::string& text) {
    std::vector<std::string> fields;
    if (text.empty()) return fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            if (start < text.size()) fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

std::optional<QPoint> WindowPlacement::storedPosition(const std::string& text) {
    const auto fields = splitFields(text);
    if (fields.size() != 7 || fields[0] != "200") return std::nullopt;
    std::int32_t numbers[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!IniStore::parseInteger(fields[static_cast<std::size_t>(3 + i)], numbers[i])) return std::nullopt;
    return QPoint(numbers[0], numbers[1]);
}

QPoint WindowPlacement::clampIntoDesktop(const QRect& rect, const QRect& desktop) {
    const control::ScreenPoint at =
        control::keptOnWorkArea({rect.x(), rect.y()}, rect.width(), rect.height(),
                                {desktop.x(), desktop.y(), desktop.width(), desktop.height()});
    return {at.x, at.y};
}

QPoint WindowPlacement::centred(const QSize& window, const QRect& screen) {
    return {screen.x() + (screen.width() - window.width()) / 2,
            screen.y() + (screen.height() - window.height()) / 2};
}

std::string WindowPlacement::placementText(int flags, int showState, const QRect& normal) {
    return "200," + std::to_string(flags) + "," + std::to_string(showState) + "," +
           std::to_string(normal.x()) + "," + std::to_string(normal.y()) + "," +
           std::to_string(normal.x() + normal.width()) + "," + std::to_string(normal.y() + normal.height());
}

QPoint WindowPlacement::framePosition(const std::string& stored, const QSize& frame,
                                      const std::vector<QRect>& screens,
                                      const std::vector<QRect>& available) {
    const QRect primary = screens.empty() ? QRect(0, 0, 1024, 768) : screens.front();
    const auto pos = storedPosition(stored);
    if (!pos) return centred(frame, primary);
    // A stored edge near the end of the integer range would overflow the rectangle's far edge; no
    // desktop reaches that far, so bounding it changes no real place.
    constexpr int far = 1 << 24;
    const QPoint bounded(qBound(-far, pos->x(), far), qBound(-far, pos->y(), far));
    // The screen that shows most of the stored place; one unplugged since leaves the place on none.
    const QRect place(bounded, frame);
    std::size_t best = 0;
    long long bestArea = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRect common = screens[i].intersected(place);
        const long long area = static_cast<long long>(common.width()) * common.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    const QRect desktop = best < available.size() ? available[best] : primary;
    return clampIntoDesktop(place, desktop);
}

namespace {

QPoint placeFrame(IniStore& ini, const QSize& frame) {
    std::vector<QRect> screens, available;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        screens.push_back(primary->geometry());
        available.push_back(primary->availableGeometry());
    }
    for (QScreen* s : QGuiApplication::screens()) {
        if (s == primary) continue;
        screens.push_back(s->geometry());
        available.push_back(s->availableGeometry());
    }
    return WindowPlacement::framePosition(ini.ReadString(WindowPlacement::Section, WindowPlacement::Key, ""),
                                          frame, screens, available);
}

QSize frameSize(const QWidget* window, const QMargins& frame) {
    return window->size().grownBy(frame);
}

} // namespace

QRect WindowPlacement::restore(QWidget* window, IniStore& ini, const QMargins& frame) {
    const QSize size = frameSize(window, frame);
    if (!desktop::placesWindows()) return QRect(window->pos(), size);
    const QPoint pos = placeFrame(ini, size);
    // The client area goes inside the frame; its geometry means the same before and after the window
    // manager has framed it.
    window->setGeometry(QRect(pos + QPoint(frame.left(), frame.top()), window->size()));
    return QRect(pos, size);
}

void WindowPlacement::settleFrame(QWidget* window, IniStore& ini, const QMargins& assumed, int timeoutMs) {
    if (!desktop::placesWindows()) return;
    auto* poll = new QTimer(window);
    poll->setInterval(20);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, window, [window, &ini, assumed, timeoutMs, poll, clock] {
        const QRect frame = window->frameGeometry();
        const bool framed = frame.size() != window->size();
        if (framed || clock.elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            if (!framed) return;
            const QRect client = window->geometry();
            const QMargins real(client.x() - frame.x(), client.y() - frame.y(),
                                frame.right() - client.right(), frame.bottom() - client.bottom());
            if (real != assumed)
                window->setGeometry(
                    QRect(placeFrame(ini, frame.size()) + QPoint(real.left(), real.top()), window->size()));
        }
    });
    poll->start();
}

void WindowPlacement::store(const QWidget* window, IniStore& ini) {
    const QRect frame = window->frameGeometry();
    const int showState = window->isMinimized() ? 2 : 1; // shown minimised or normal
    std::string text = placementText(0, showState, frame);
    if (!desktop::placesWindows()) {
        // The compositor chose the place and does not tell it. A place stored by a session that could
        // place the window stays; without one, the window is stored centred, as it first opens.
        const std::string stored = ini.ReadString(Section, Key, "");
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (storedPosition(stored))
            text = stored;
        else if (screen)
            text =
                placementText(0, showState, QRect(centred(frame.size(), screen->geometry()), frame.size()));
    }
    ini.WriteString(Section, Key, text);
    ini.DeleteValue(Section, std::string(Key) + "Color");
    ini.DeleteValue(Section, std::string(Key) + "Font");
}

std::vector<QRect> WindowPlacement::explodeOutlines(const QPoint& from, const QRect& target) {
    std::vector<QRect> outlines;
    for (int k = 1; k <= ExplodeSteps; ++k) {
        const auto step = [k](int a, int b) {
            return a + static_cast<int>(std::lround(k * static_cast<double>(b - a) / ExplodeSteps));
        };
        const int w = step(0, target.width());
        const int h = step(0, target.height());
        outlines.emplace_back(step(from.x(), target.x()), step(from.y(), target.y()), std::max(w, 1),
                              std::max(h, 1));
    }
    return outlines;
}

void WindowPlacement::explode(const QRect& target, int pauseMs, const std::function<void()>& betweenPasses) {
    const auto screen = desktop::openScreenOutlines();
    if (!screen) return; // no screen to draw on: the window just appears
    // The outlines are drawn in the screen's own pixels.
    const QScreen* primary = QGuiApplication::primaryScreen();
    const qreal dpr = primary ? primary->devicePixelRatio() : 1.0;
    const auto device = [dpr](int v) { return static_cast<int>(std::lround(v * dpr)); };
    const QPoint cursor = QCursor::pos();
    const auto outlines = explodeOutlines(
        QPoint(device(cursor.x()), device(cursor.y())),
        QRect(device(target.x()), device(target.y()), device(target.width()), device(target.height())));
    // Drawn once they appear, drawn again they vanish.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && betweenPasses) {
            screen->sync();
            betweenPasses();
        }
        for (const QRect& r : outlines) {
            if (pauseMs > 0) Delay(pauseMs);
            screen->invert(r);
            // Each outline stays on the screen through the pause before the next; without pauses
            // they go out together, in one write instead of eighty.
            if (pauseMs > 0) screen->flush();
        }
    }
    // No wait for the display: the window's own requests go on the same connection, after these.
    screen->flush();
}

} // namespace parzella
