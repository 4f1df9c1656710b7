// The opening effect: where its outlines lie, and that drawing them on a real X display inverts a
// dotted ring and drawing them again gives the screen back unchanged. The drawing cases need the xcb
// platform (run_on_xvfb.sh starts a private X server); on any other platform they are skipped.
#include "desktop/app/ScreenOutlines.h"
#include "desktop/app/Desktop.h"
#include "desktop/app/WindowPlacement.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace parzella;

namespace {

Display* display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The screen's pixels in r, as 0xRRGGBB values row by row.
std::vector<unsigned long> grab(const QRect& r) {
    Display* dpy = display();
    XSync(dpy, False);
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), r.x(), r.y(), static_cast<unsigned>(r.width()),
                            static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
    std::vector<unsigned long> px;
    if (!img) return px;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            px.push_back(XGetPixel(img, x, y) & 0xffffff);
    XDestroyImage(img);
    return px;
}

QRegion ring(const QRect& r) {
    return QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
}

// A window full of different colours, so an inverted pixel cannot pass for an untouched one.
// Placed without a frame at the given place on the screen.
class Colourful : public QWidget {
public:
    explicit Colourful(const QRect& place) {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(place);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int y = 0; y < height(); y += 4)
            for (int x = 0; x < width(); x += 4)
                p.fillRect(x, y, 4, 4, QColor::fromHsv((x * 3 + y) % 360, 200, 60 + (x + 2 * y) % 180));
    }
};

} // namespace

class ScreenOutlinesTest : public QObject {
    Q_OBJECT

private slots:
    void outlinesGrowFromThePointer_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QRect>("target");
        QTest::addColumn<int>("k");
        QTest::addColumn<QRect>("expected");
        // Step 1 from (100, 100) to 520 x 406 at (300, 200): 200/40 = 5, 100/40 = 2.5 rounds up,
        // 520/40 = 13, 406/40 = 10.15.
        QTest::newRow("first step") << QPoint(100, 100) << QRect(300, 200, 520, 406) << 1
                                    << QRect(105, 103, 13, 10);
        QTest::newRow("half way") << QPoint(100, 100) << QRect(300, 200, 520, 406) << 20
                                  << QRect(200, 150, 260, 203);
        QTest::newRow("last step is the window")
            << QPoint(100, 100) << QRect(300, 200, 520, 406) << 40 << QRect(300, 200, 520, 406);
        // Going up and left, -500/40 = -12.5 rounds away from zero, like 2.5 above.
        QTest::newRow("pointer right of and below the window")
            << QPoint(900, 700) << QRect(300, 200, 520, 406) << 1 << QRect(885, 687, 13, 10);
        QTest::newRow("a tiny target keeps one pixel")
            << QPoint(0, 0) << QRect(0, 0, 10, 10) << 1 << QRect(0, 0, 1, 1);
    }
    void outlinesGrowFromThePointer() {
        QFETCH(QPoint, from);
        QFETCH(QRect, target);
        QFETCH(int, k);
        QFETCH(QRect, expected);
        const auto outlines = WindowPlacement::explodeOutlines(from, target);
        QCOMPARE(static_cast<int>(outlines.size()), WindowPlacement::ExplodeSteps);
        QCOMPARE(outlines[static_cast<std::size_t>(k - 1)], expected);
    }

    // Each pixel of the ring lies in exactly one strip: a pixel covered twice would be inverted back.
    void stripsCoverTheRingOnce() {
        for (const QRect r : {QRect(5, 5, 1, 1), QRect(5, 5, 1, 7), QRect(5, 5, 7, 1), QRect(5, 5, 2, 2),
                              QRect(5, 5, 3, 3), QRect(5, 5, 10, 7), QRect(-3, 4, 520, 406)}) {
            QRegion covered;
            long long area = 0;
            for (const QRect& s : ScreenOutlines::strips(r)) {
                QVERIFY2(!covered.intersects(s),
                         qPrintable(QStringLiteral("overlap in %1x%2").arg(r.width()).arg(r.height())));
                covered += s;
                area += static_cast<long long>(s.width()) * s.height();
            }
            QCOMPARE(covered, ring(r));
            long long ringArea = 0;
            for (const QRect& q : ring(r))
                ringArea += static_cast<long long>(q.width()) * q.height();
            QCOMPARE(area, ringArea);
        }
        QVERIFY(ScreenOutlines::strips(QRect(5, 5, 0, 4)).empty());
    }

    void invertsADottedRingOverWindowsAndRestoresIt() {
        if (!display()) QSKIP("needs an X11 display");
        Colourful w(QRect(40, 40, 200, 150));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
        const QRect area(30, 30, 220, 170); // the window and a margin of bare screen
        const QRect outline(35, 50, 180, 100);
        const auto before = grab(area);
        QVERIFY(!before.empty());

        const auto screen = desktop::openScreenOutlines();
        QVERIFY(screen);
        screen->invert(outline);
        const auto drawn = grab(area);
        const QRegion onRing = ring(outline);
        int inverted = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const QPoint p(area.x() + x, area.y() + y);
                const std::size_t i = static_cast<std::size_t>(y * area.width() + x);
                // Every other pixel of the ring, fixed to the screen: those whose coordinates sum to an even
                // number.
                const bool dot = onRing.contains(p) && (p.x() + p.y()) % 2 == 0;
                const unsigned long want = dot ? (~before[i] & 0xffffff) : before[i];
                if (drawn[i] != want)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, expected %4")
                                         .arg(p.x())
                                         .arg(p.y())
                                         .arg(drawn[i], 6, 16)
                                         .arg(want, 6, 16)));
                inverted += dot;
            }
        }
        QCOMPARE(inverted, (2 * 180 + 2 * 98) / 2);
        screen->invert(outline);
        QVERIFY(grab(area) == before);
    }

    // The whole effect, with pointer and window placed so that outlines overlap near the pointer:
    // once all 40 outlines are drawn the screen shows exactly them (a pixel covered by an odd number
    // of them inverted, if it is a dot), and drawn again they leave every pixel as it was.
    void explodeLeavesTheScreenAsItWas() {
        if (!display()) QSKIP("needs an X11 display");
        Colourful w(QRect(0, 0, 400, 300));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
        QCursor::setPos(20, 30);
        QTest::qWait(50);
        const QRect area(0, 0, 400, 300);
        const QRect target(60, 40, 300, 200);
        const auto before = grab(area);
        std::vector<int> covered(before.size(), 0);
        for (const QRect& r : WindowPlacement::explodeOutlines(QCursor::pos(), target))
            for (const QRect& s : ScreenOutlines::strips(r))
                for (int y = s.top(); y <= s.bottom(); ++y)
                    for (int x = s.left(); x <= s.right(); ++x)
                        if (area.contains(x, y)) ++covered[static_cast<std::size_t>(y * area.width() + x)];

        std::vector<unsigned long> between;
        WindowPlacement::explode(target, 0, [&] { between = grab(area); });
        QCOMPARE(between.size(), before.size());
        int inverted = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const std::size_t i = static_cast<std::size_t>(y * area.width() + x);
                const bool dot = covered[i] % 2 == 1 && (x + y) % 2 == 0;
                const unsigned long want = dot ? (~before[i] & 0xffffff) : before[i];
                if (between[i] != want)
                    QFAIL(qPrintable(QStringLiteral("after the first pass, pixel (%1, %2): %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(between[i], 6, 16)
                                         .arg(want, 6, 16)));
                inverted += dot;
            }
        }
        QVERIFY(inverted > 500); // the outlines were drawn, not only matched
        QVERIFY(grab(area) == before);
    }
};

QTEST_MAIN(ScreenOutlinesTest)
#include "ScreenOutlinesTest.moc"
