// Presses on a screen scaled by 2.5: the cell of a press is the logical pixel it lies in, so a press
// on the last device pixel of a cell stays in that cell and one on the last device pixel of the board
// still places. Runs with QT_SCALE_FACTOR=2.5 (set by CMake).
#include "app/MainForm.h"
#include "app/PaintBox.h"
#include "core/records/IniStore.h"
#include "game/Tongue.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

using namespace parzella;

class ScaledPressTest : public QObject {
    Q_OBJECT

private slots:
    void pressLandsInTheCellOfItsDevicePixel_data() {
        QTest::addColumn<QPoint>("device");
        QTest::addColumn<int>("column"); // 0: the press lies off the board and places nothing
        QTest::addColumn<int>("row");
        // Column c covers logical x 20c..20c+19 and row r logical y 20(r+1)..20(r+1)+19 of the field;
        // at 2.5 a logical pixel is device pixels 2.5x..2.5x+2.5.
        QTest::newRow("last device pixel of cell (1, 1)") << QPoint(99, 149) << 1 << 1;
        QTest::newRow("first device pixel of cell (2, 2)") << QPoint(100, 150) << 2 << 2;
        QTest::newRow("last device pixel of cell (7, 4)") << QPoint(399, 299) << 7 << 4;
        QTest::newRow("last device pixel of the board") << QPoint(1049, 849) << 20 << 15;
        QTest::newRow("first device pixel right of the board") << QPoint(1050, 849) << 0 << 0;
        QTest::newRow("first device pixel below the board") << QPoint(1049, 850) << 0 << 0;
    }

    void pressLandsInTheCellOfItsDevicePixel() {
        QFETCH(QPoint, device);
        QFETCH(int, column);
        QFETCH(int, row);
        Tongue = 1;
        MemoryIniStore ini;
        TMainForm w(ini, 42);
        w.game().FirstActivation = false;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* box = w.findChild<PaintBox*>(QStringLiteral("box"));
        QVERIFY(box);
        QCOMPARE(box->devicePixelRatioF(), 2.5);

        Game& game = w.game();
        game.m.FState = gsRunning;
        game.m.FBoard.fill(cellFree);
        game.m.FPiece = TPiece{};
        game.m.FPiece[static_cast<std::size_t>(pieceByte(0, 0))] = 1; // one stone, in the centre

        // Qt hands a press on device pixel (x, y) to the widget at its logical position.
        const QPointF local(device.x() / 2.5, device.y() / 2.5);
        QMouseEvent press(QEvent::MouseButtonPress, local, box->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &press);

        std::vector<QPoint> covered;
        for (int c = 1; c <= BoardColumns; ++c)
            for (int r = 1; r <= BoardRows; ++r)
                if (game.m.FBoard.at(c, r) == cellCovered) covered.emplace_back(c, r);
        if (column == 0) {
            QVERIFY2(covered.empty(), "a press off the board placed the piece");
        } else {
            QCOMPARE(covered.size(), std::size_t{1});
            QCOMPARE(covered.front(), QPoint(column, row));
        }
    }
};

QTEST_MAIN(ScaledPressTest)
#include "ScaledPressTest.moc"
