// Where the window's frame goes on a desktop of several screens: a stored place stays on the screen
// that shows most of it and is moved wholly onto it; a place on a screen that is gone comes back to
// the primary screen; no usable place centres the frame on the primary screen.
#include "desktop/app/WindowPlacement.h"

#include <QTest>

using namespace parzella;

namespace {
// The primary screen on the left, a second one right of it, lower and with a panel along its top.
const std::vector<QRect> Screens{QRect(0, 0, 1024, 768), QRect(1024, 100, 1280, 1024)};
const std::vector<QRect> Available{QRect(0, 0, 1024, 768), QRect(1024, 130, 1280, 994)};
const QSize Frame(522, 427);

std::string stored(int left, int top) {
    return WindowPlacement::placementText(0, 1, QRect(left, top, Frame.width(), Frame.height()));
}
} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void frameLandsWhollyOnAScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("no place: centred on the primary screen") << QString() << QPoint(251, 170);
        QTest::newRow("unusable place: centred")
            << QStringLiteral("201,0,1,10,10,532,437") << QPoint(251, 170);
        QTest::newRow("inside the primary screen: kept")
            << QString::fromStdString(stored(40, 30)) << QPoint(40, 30);
        QTest::newRow("inside the second screen: kept")
            << QString::fromStdString(stored(1500, 400)) << QPoint(1500, 400);
        QTest::newRow("mostly on the second screen, under its panel: onto it")
            << QString::fromStdString(stored(900, 110)) << QPoint(1024, 130);
        QTest::newRow("mostly on the primary screen, below it: onto it")
            << QString::fromStdString(stored(300, 600)) << QPoint(300, 341);
        QTest::newRow("on a third screen unplugged since: onto the primary screen")
            << QString::fromStdString(stored(2600, 200)) << QPoint(502, 200);
        QTest::newRow("far up and left: the primary screen's corner")
            << QString::fromStdString(stored(-5000, -5000)) << QPoint(0, 0);
    }

    void frameLandsWhollyOnAScreen() {
        QFETCH(QString, text);
        QFETCH(QPoint, expected);
        const QPoint got = WindowPlacement::framePosition(text.toStdString(), Frame, Screens, Available);
        QCOMPARE(got, expected);
        bool onOne = false;
        for (const QRect& a : Available)
            onOne = onOne || a.contains(QRect(got, Frame));
        QVERIFY2(onOne, "the frame does not lie wholly on one screen");
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
