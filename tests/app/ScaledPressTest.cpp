// Presses on a fractionally scaled screen (QT_SCALE_FACTOR 2.5 or 3, set by CMake): a press on the
// last device pixel of a cell lands in that cell, one on the first device pixel of the next cell in
// the next. Every press enters where the window system hands it to Qt (the window, in device pixels),
// so it takes the same steps as a player's: Qt rounds the position on its way from the window to the
// field, which a press made up for the field itself would skip.
#include "desktop/app/MainForm.h"
#include "desktop/app/PaintBox.h"
#include "core/records/IniStore.h"
#include "core/game/Tongue.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

using namespace parzella;

namespace {

constexpr int FieldTop = 31; // the field's place in the window, in logical pixels

// The first or the last device pixel of a logical pixel of the window, along one axis.
int devicePixel(int logical, bool last, qreal scale) {
    return last ? static_cast<int>(std::ceil(scale * (logical + 1))) - 1
                : static_cast<int>(std::ceil(scale * logical));
}

// The window's logical position of device pixel (x, y), as the window system reports it to Qt.
QPointF windowPoint(const QPoint& device, qreal scale) {
    return {device.x() / scale, device.y() / scale};
}

int timestamp = 0;

// A button event as the window system delivers it, at a window position in logical pixels.
void deliver(QWindow* window, const QPointF& at, Qt::MouseButton button, QEvent::Type type,
             Qt::MouseButtons held) {
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, button, type, Qt::NoModifier, timestamp);
}

// A click; clicks more than a double-click interval apart never pair up.
void click(QWindow* window, const QPointF& at, int gapMs = 1000) {
    timestamp += gapMs;
    deliver(window, at, Qt::LeftButton, QEvent::MouseButtonPress, Qt::LeftButton);
    deliver(window, at, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoButton);
}

std::vector<QPoint> coveredCells(const Game& game) {
    std::vector<QPoint> covered;
    for (int c = 1; c <= BoardColumns; ++c)
        for (int r = 1; r <= BoardRows; ++r)
            if (game.m.FBoard.at(c, r) == cellCovered) covered.emplace_back(c, r);
    return covered;
}

// A running game on an open board with a piece of one stone, in the middle.
void oneStoneOnAnOpenBoard(Game& game) {
    game.m.FState = gsRunning;
    game.m.FBoard.fill(cellFree);
    game.m.FPiece = TPiece{};
    game.m.FPiece[static_cast<std::size_t>(pieceByte(0, 0))] = 1;
}

struct Shown {
    MemoryIniStore ini;
    std::unique_ptr<TMainForm> w;
    QWindow* window = nullptr;
    qreal scale = 1;
};

bool show(Shown& s) {
    Tongue = 1;
    s.w = std::make_unique<TMainForm>(s.ini, 42);
    s.w->game().FirstActivation = false;
    s.w->show();
    if (!QTest::qWaitForWindowExposed(s.w.get())) return false;
    s.window = s.w->windowHandle();
    s.scale = s.w->devicePixelRatioF();
    return s.window && s.w->box->mapTo(s.w.get(), QPoint(0, 0)) == QPoint(0, FieldTop);
}

} // namespace

class ScaledPressTest : public QObject {
    Q_OBJECT

private slots:
    void pressLandsInTheCellOfItsDevicePixel_data() {
        QTest::addColumn<QPoint>("fieldPixel"); // the logical field pixel pressed
        QTest::addColumn<bool>("lastDevicePixel"); // its last device pixel on both axes, else its first
        QTest::addColumn<QPoint>("cell"); // (0, 0): the press lies off the board and places nothing
        // Column c covers field x 20c..20c+19, row r field y 20(r+1)..20(r+1)+19.
        QTest::newRow("last device pixel of cell (1, 1)") << QPoint(39, 59) << true << QPoint(1, 1);
        QTest::newRow("first device pixel of cell (2, 2)") << QPoint(40, 60) << false << QPoint(2, 2);
        QTest::newRow("last device pixel of cell (7, 4)") << QPoint(159, 119) << true << QPoint(7, 4);
        QTest::newRow("first device pixel of cell (8, 5)") << QPoint(160, 120) << false << QPoint(8, 5);
        QTest::newRow("last device pixel of the board") << QPoint(419, 339) << true << QPoint(20, 15);
        QTest::newRow("first device pixel right of the board") << QPoint(420, 339) << false << QPoint(0, 0);
        QTest::newRow("first device pixel below the board") << QPoint(419, 340) << false << QPoint(0, 0);
    }

    void pressLandsInTheCellOfItsDevicePixel() {
        QFETCH(QPoint, fieldPixel);
        QFETCH(bool, lastDevicePixel);
        QFETCH(QPoint, cell);
        Shown s;
        QVERIFY(show(s));
        oneStoneOnAnOpenBoard(s.w->game());

        const QPoint device(devicePixel(fieldPixel.x(), lastDevicePixel, s.scale),
                            devicePixel(FieldTop + fieldPixel.y(), lastDevicePixel, s.scale));
        const QPointF at = windowPoint(device, s.scale);
        if (lastDevicePixel) // the case Qt's rounding moves on into the next pixel
            QVERIFY(at.x() - std::floor(at.x()) > 0.5 && at.y() - std::floor(at.y()) > 0.5);
        click(s.window, at);

        const auto covered = coveredCells(s.w->game());
        if (cell == QPoint(0, 0)) {
            QVERIFY2(covered.empty(), "a press off the board placed the piece");
        } else {
            QCOMPARE(covered.size(), std::size_t{1});
            QCOMPARE(covered.front(), cell);
        }
    }

    // The second press of a double click is a press like the first, on the same cell.
    void secondPressOfADoubleClickLandsOnTheSameCell() {
        Shown s;
        QVERIFY(show(s));
        Game& game = s.w->game();
        oneStoneOnAnOpenBoard(game);
        const QPointF at = windowPoint(
            {devicePixel(79, true, s.scale), devicePixel(FieldTop + 99, true, s.scale)}, s.scale); // cell (3, 3)
        click(s.window, at);
        QCOMPARE(coveredCells(game), std::vector<QPoint>{QPoint(3, 3)});
        oneStoneOnAnOpenBoard(game);
        click(s.window, at, 50);
        QCOMPARE(coveredCells(game), std::vector<QPoint>{QPoint(3, 3)});
    }

    // With the outline under the pointer switched on, it stands where a press would land.
    void outlineUnderThePointerStandsOnTheCellAPressWouldTake() {
        Shown s;
        QVERIFY(show(s));
        s.w->game().m.FPiece = PieceTable[1];
        s.w->PaintPreview();
        s.w->toggleLandingOutline();
        for (const auto& [pixel, last, cell] : {std::tuple{QPoint(139, 99), true, QPoint(6, 3)},
                                                std::tuple{QPoint(140, 100), false, QPoint(7, 4)}}) {
            const QPointF at = windowPoint(
                {devicePixel(pixel.x(), last, s.scale), devicePixel(FieldTop + pixel.y(), last, s.scale)},
                s.scale);
            timestamp += 10;
            qt_handleMouseEvent(s.window, at, s.window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                QEvent::MouseMove, Qt::NoModifier, timestamp);
            QCoreApplication::processEvents();
            QCOMPARE(s.w->outline().cells(), std::vector<QPoint>{cell});
        }
    }
};

QTEST_MAIN(ScaledPressTest)
#include "ScaledPressTest.moc"
