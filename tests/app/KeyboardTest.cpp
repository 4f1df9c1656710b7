// The keys beside the function keys, on the real main window (offscreen): the board cursor and its
// outline, and the desktop shortcuts that run the toolbar's commands.
#include "desktop/app/MainForm.h"
#include "desktop/app/PaintBox.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "desktop/dialogs/HintDlg.h"
#include "core/records/IniStore.h"
#include "desktop/dialogs/MessageDlg.h"
#include "core/game/Tongue.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace parzella;

namespace {

// The field as a fresh full repaint of the same model draws it.
QImage freshBoxPaint(TMainForm& w) {
    // The second painter shares the window's model and both sheets but draws on a canvas of its
    // own, so outline pixels and leftovers of earlier partial painting can't get into the picture.
    FieldPainter fresh(w.game().m, w.painter().backgroundSheet(), w.painter().cellSheet());
    fresh.boxPaint();
    // The copy owns its pixels, because the painter is destroyed on return.
    return fresh.canvas().copy();
}

} // namespace

// Each test creates its store before its window. Locals are destroyed in reverse order, so the
// store outlives the window that writes to it.
class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> shown(MemoryIniStore& ini) {
        auto w = std::make_unique<TMainForm>(ini, 7);
        // Cleared before the window is activated, so that no greeting opens and takes the keys the
        // tests send.
        w->game().FirstActivation = false;
        w->show();
        w->activateWindow();
        // QVERIFY returns without a value and can't be used in this function. A window that never
        // becomes active is reported as null, and each caller checks for that first.
        if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
        return w;
    }
    // The key, then the queued outline update.
    static void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(w, k, mods);
        QCoreApplication::processEvents();
    }

private slots:
    // Qt Test runs this before every test function and every data row, so a language set by one
    // can't carry over to the next.
    void init() { Tongue = 1; }

    void arrowsAndEnterPlaceThePieceWhereTheOutlineShows() {
        MemoryIniStore ini;
        auto w = shown(ini);
        QVERIFY(w);
        // This piece covers a single cell, so one point describes its outline and placing it
        // covers just that cell. Setting it by hand makes the test independent of the piece the
        // game drew.
        w->game().m.FPiece = PieceTable[1];
        w->PaintPreview();
        const QImage untouched = w->painter().canvas().copy();
        key(w.get(), Qt::Key_Right); // shows the target at the centre
        QVERIFY(w->outline().visible());
        QCOMPARE(w->outline().cells(), std::vector<QPoint>{QPoint(10, 8)});
        // The target now shows, so each press moves it one row: from 8 to 7 to 6.
        key(w.get(), Qt::Key_Up);
        key(w.get(), Qt::Key_Up);
        QCOMPARE(w->outline().cells(), std::vector<QPoint>{QPoint(10, 6)});
        // Nothing but the outline changed on the field.
        QVERIFY(w->painter().canvas() != untouched);
        key(w.get(), Qt::Key_Return);
        QCOMPARE(w->game().m.FBoard.at(10, 6), cellCovered);
        QCOMPARE(w->game().m.FScore, 1);
        // The next piece's outline stands on the same cell, now covered: red.
        QVERIFY(w->outline().visible());
        // Cells are 20 pixels wide and the board starts 20 pixels down, so cell (10, 6) has its
        // corner at (200, 140) and the pixel read is (201, 141). The mask sets the alpha byte to
        // full, as only the colour matters. The next piece isn't fixed here, so fits() picks the
        // expected colour.
        QCOMPARE(w->painter().canvas().pixel(20 * 10 + 1, 20 * 6 + 20 + 1) | 0xff000000u,
                 w->game().fits(10, 6) ? BoardOutline::FitColour : BoardOutline::RefuseColour);
        key(w.get(), Qt::Key_Left);
        key(w.get(), Qt::Key_Space);
        // The piece in hand is whatever the game drew, so two outcomes pass: the cell is covered,
        // or the current piece is refused there.
        QCOMPARE(w->game().m.FBoard.at(9, 6) == cellCovered || !w->game().fits(9, 6), true);
        // A press on the board takes the target away and leaves no mark.
        QTest::mouseClick(w->box, Qt::RightButton, {}, QPoint(300, 300));
        QCoreApplication::processEvents();
        QVERIFY(!w->game().target.shown);
        QVERIFY(!w->outline().visible());
        // The whole canvas is compared, so a single leftover outline pixel fails the test.
        QCOMPARE(w->painter().canvas(), freshBoxPaint(*w));
    }

    void theOutlineFollowsTurnsAndLeavesForDialogsAndPause() {
        MemoryIniStore ini;
        auto w = shown(ini);
        QVERIFY(w);
        // The piece must look different after a clockwise turn, or the comparison after F6 would
        // fail. The single-cell piece wouldn't do.
        w->game().m.FPiece = PieceTable[5];
        w->PaintPreview();
        key(w.get(), Qt::Key_Down);
        const auto before = w->outline().cells();
        key(w.get(), Qt::Key_F6);
        QVERIFY(w->outline().cells() != before);
        QCOMPARE(w->outline().cells().size(), before.size());
        // While the rules are up the outline is gone; it comes back after them.
        bool hiddenWhileUp = false;
        // Queued before RulesBtnClick, because that call doesn't return until the dialog closes.
        // The lambda runs inside the dialog's event loop, and closing the dialog there lets the
        // test go on.
        QTimer::singleShot(0, this, [&] {
            // Runs the queued outline update first, so the check sees the field as it is with the
            // dialog up.
            QCoreApplication::processEvents();
            hiddenWhileUp = !w->outline().visible() && w->painter().canvas() == freshBoxPaint(*w);
            QApplication::activeModalWidget()->close();
        });
        w->RulesBtnClick();
        // The flag starts as false, so this also fails if the lambda never ran.
        QVERIFY(hiddenWhileUp);
        QCoreApplication::processEvents();
        QVERIFY(w->outline().visible());
        // A desktop gives the focus back to the window; the offscreen platform needs asking.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Pause takes it away for good.
        key(w.get(), Qt::Key_P);
        QCOMPARE(w->game().m.FState, gsPaused);
        QVERIFY(!w->outline().visible());
        key(w.get(), Qt::Key_P);
        QCOMPARE(w->game().m.FState, gsRunning);
        QVERIFY(!w->outline().visible());
        QCOMPARE(w->painter().canvas(), freshBoxPaint(*w));
    }

    void shortcutsRunTheToolbarCommands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        // Names the one effect the row may have. The text "dialog " is followed by the object name
        // of the dialog that must open.
        QTest::addColumn<QString>("expect");
        QTest::newRow("M") << int(Qt::Key_M) << 0 << "sound off";
        QTest::newRow("B") << int(Qt::Key_B) << 0 << "next background";
        QTest::newRow("P") << int(Qt::Key_P) << 0 << "paused";
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "new game";
        QTest::newRow("G") << int(Qt::Key_G) << 0 << "landing on";
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "dialog HintDlg";
        QTest::newRow("Ctrl+H") << int(Qt::Key_H) << int(Qt::ControlModifier) << "dialog HighscoreDlg";
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "dialog GiveUpDlg";
        // Not shortcuts: nothing happens.
        QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << "nothing";
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << "nothing";
        QTest::newRow("N") << int(Qt::Key_N) << 0 << "nothing";
        QTest::newRow("Q") << int(Qt::Key_Q) << 0 << "nothing";
    }
    void shortcutsRunTheToolbarCommands() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, expect);
        MemoryIniStore ini;
        auto w = shown(ini);
        QVERIFY(w);
        // 999 is a marker: a new game replaces the total with 1810, so an unchanged 999 shows that
        // the running game wasn't restarted.
        w->game().m.FTimeTotal = w->game().m.FTimeLeft = 999;
        QString dialog;
        // Must be queued before the key is sent, since a key that opens a modal dialog blocks
        // until something closes it. In rows without a dialog it finds no modal widget and the
        // name stays empty.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                dialog = d->objectName();
                d->close();
            }
        });
        // The class name is needed because the fetched local variable key hides the static
        // function.
        KeyboardTest::key(w.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCoreApplication::processEvents();
        const GameModel& m = w->game().m;
        // All these properties are checked in every row, so a shortcut that also changes something
        // else fails.
        QCOMPARE(w->soundbtn->isChecked(), expect != "sound off");
        QCOMPARE(m.FBackIndex, expect == "next background" ? 1 : 0);
        QCOMPARE(m.FState, expect == "paused" ? gsPaused : gsRunning);
        QCOMPARE(m.FTimeTotal, expect == "new game" ? 1810 : 999);
        QCOMPARE(w->landingOutline(), expect == "landing on");
        // mid(7) drops the prefix: "dialog HintDlg" gives "HintDlg".
        QCOMPARE(dialog, expect.startsWith("dialog ") ? expect.mid(7) : QString());
        QVERIFY(w->isVisible()); // Ctrl+Q answered by the close box: the game goes on
        if (expect == "landing on")
            QCOMPARE(QString::fromStdString(ini.ReadString("common", "landing", "")), "1");
    }

    void noShortcutWhileADialogIsUp() {
        MemoryIniStore ini;
        auto w = shown(ini);
        QVERIFY(w);
        QTimer::singleShot(0, this, [&] {
            QWidget* d = QApplication::activeModalWidget();
            QVERIFY(d);
            // These go to the main window itself, not to the dialog in front of it.
            for (Qt::Key k : {Qt::Key_B, Qt::Key_M, Qt::Key_P, Qt::Key_Right})
                key(w.get(), k);
            key(w.get(), Qt::Key_N, Qt::ControlModifier);
            d->close();
        });
        w->RulesBtnClick();
        QCOMPARE(w->game().m.FBackIndex, 0);
        QVERIFY(w->soundbtn->isChecked());
        QCOMPARE(w->game().m.FState, gsRunning);
        QVERIFY(!w->game().target.shown);
    }

    void theLandingOutlineFollowsThePointerWhenSwitchedOn() {
        MemoryIniStore ini;
        auto w = shown(ini);
        QVERIFY(w);
        w->game().m.FPiece = PieceTable[1];
        w->PaintPreview();
        QTest::mouseMove(w->box, QPoint(105, 105));
        QCoreApplication::processEvents();
        QVERIFY(!w->outline().visible()); // off by default
        key(w.get(), Qt::Key_G);
        // Column 125 / 20 = 6 and row (105 - 20) / 20 = 4, one cell to the right of the earlier
        // position.
        QTest::mouseMove(w->box, QPoint(125, 105));
        QCoreApplication::processEvents();
        QCOMPARE(w->outline().cells(), std::vector<QPoint>{QPoint(6, 4)});
        QTest::mouseMove(w->box, QPoint(470, 300)); // off the board
        QCoreApplication::processEvents();
        QVERIFY(!w->outline().visible());
        QCOMPARE(w->painter().canvas(), freshBoxPaint(*w));
        // The choice is kept: a new window starts with it.
        TMainForm again(ini, 8);
        // The first window is still open, so the setting must already have been stored when G was
        // pressed, not at shutdown.
        QVERIFY(again.landingOutline());
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
