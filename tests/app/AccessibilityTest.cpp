// What assistive technology is told about the main window, through the same interfaces the
// desktop's bridge asks: the window's role, the field with its level, score and target, the time
// bar's value and the preview's stones, in both languages. The walk over the real bus is
// tests/e2e/screen_reader.sh.
#include "desktop/app/FieldAccessible.h"
#include "desktop/app/MainForm.h"
#include "desktop/app/PaintBox.h"
#include "core/records/IniStore.h"
#include "core/game/Tongue.h"

#include <QAccessible>
#include <QTest>
#include <QToolButton>

using namespace parzella;

namespace {

// A piece drawn row by row, top to bottom: "X.." "X.." "XX." is an L.
TPiece pieceOf(const char* rows) {
    TPiece p{};
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            if (rows[3 * (y + 1) + (x + 1)] == 'X') p[static_cast<std::size_t>(pieceByte(x, y))] = 1;
    return p;
}

QAccessibleInterface* childWithRole(QAccessibleInterface* parent, QAccessible::Role role) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && c->role() == role) return c;
    return nullptr;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Tongue = 1; }

    // Row by row, left to right; a piece read column by column would name other places.
    void aPieceIsToldByItsStonesAndTheirPlaces_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("tongue");
        QTest::addColumn<QString>("told");
        QTest::newRow("one stone") << "....X...." << 1 << "1 Stein: Mitte";
        QTest::newRow("diagonal") << "X...X...X" << 0 << "3 stones: top left, centre, bottom right";
        QTest::newRow("L, not its mirror over the diagonal")
            << "X..X..XX." << 0 << "4 stones: top left, left, bottom left, bottom";
        QTest::newRow("corner pieces") << "..X...X.." << 1 << "2 Steine: oben rechts, unten links";
        QTest::newRow("full")
            << "XXXXXXXXX" << 1
            << "9 Steine: oben links, oben, oben rechts, links, Mitte, rechts, unten links, "
               "unten, unten rechts";
        QTest::newRow("after a discard") << "........." << 0 << "no piece";
    }
    void aPieceIsToldByItsStonesAndTheirPlaces() {
        QFETCH(QString, rows);
        QFETCH(int, tongue);
        QFETCH(QString, told);
        Tongue = tongue;
        QCOMPARE(pieceDescription(pieceOf(rows.toLatin1().constData())), told);
    }

    // Whole seconds, rounded up: the last tick of a level still counts as a second left.
    void theTimeIsToldInSeconds_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("tongue");
        QTest::addColumn<QString>("told");
        QTest::newRow("full") << 1850 << 1850 << 1 << "185 von 185 Sekunden";
        QTest::newRow("last tick") << 1 << 1810 << 0 << "1 of 181 seconds";
        QTest::newRow("part of a second") << 95 << 1850 << 0 << "10 of 185 seconds";
        QTest::newRow("run out") << 0 << 1850 << 1 << "0 von 185 Sekunden";
        QTest::newRow("overrun") << -3 << 1850 << 0 << "0 of 185 seconds";
    }
    void theTimeIsToldInSeconds() {
        QFETCH(int, left);
        QFETCH(int, total);
        QFETCH(int, tongue);
        QFETCH(QString, told);
        Tongue = tongue;
        QCOMPARE(timeDescription(left, total), told);
    }

    void theWindowIsAWindowNamedByItsTitle() {
        MemoryIniStore ini;
        TMainForm w(ini, 42);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Parzella V2.4 - Freeware"));
    }

    // The field tells the level, score, open cells, target and state, and holds the time bar and
    // the preview; everything follows the model and the language as it is asked.
    void theFieldTellsTheGameAndHoldsTimeBarAndPreview() {
        MemoryIniStore ini;
        TMainForm w(ini, 42);
        w.game().FirstActivation = false;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.soundbtn->setChecked(false); // turning the piece below plays no cue
        GameModel& m = w.game().m;
        m.FState = gsRunning;

        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(w.box);
        QVERIFY(field);
        QCOMPARE(field->role(), QAccessible::Canvas);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Spielfeld"));
        QCOMPARE(field->text(QAccessible::Description),
                 QStringLiteral("Stufe 1, Punkte 0, 300 freie Felder, kein Ziel, Spiel läuft"));
        m.FScore = 17;
        m.FLevel = 3;
        m.FBoard.at(1, 1) = cellCovered;
        m.FBoard.at(2, 1) = cellRemoved;
        w.game().moveTarget(1, 0); // shows the target where it stands, the board's centre
        QCOMPARE(
            field->text(QAccessible::Description),
            QStringLiteral("Stufe 3, Punkte 17, 298 freie Felder, Ziel Spalte 10, Zeile 8, Spiel läuft"));
        w.game().moveTarget(1, 0);
        m.FState = gsPaused;
        Tongue = 0;
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Playing field"));
        QCOMPARE(field->text(QAccessible::Description),
                 QStringLiteral("Level 3, score 17, 298 open cells, target column 11, row 8, game paused"));
        Tongue = 1;

        QCOMPARE(field->childCount(), 2);
        QAccessibleInterface* bar = childWithRole(field, QAccessible::ProgressBar);
        QAccessibleInterface* preview = childWithRole(field, QAccessible::Graphic);
        QVERIFY(bar && preview);
        QCOMPARE(bar->parent(), field);
        QCOMPARE(field->indexOfChild(bar) >= 0 && field->indexOfChild(preview) >= 0, true);
        QCOMPARE(field->child(field->indexOfChild(preview)), preview);
        // Where they are drawn, on the screen.
        QCOMPARE(bar->rect(), QRect(w.box->mapToGlobal(QPoint(20, 10)), QSize(480, 10)));
        QCOMPARE(preview->rect(), QRect(w.box->mapToGlobal(QPoint(440, 40)), QSize(60, 60)));
        QCOMPARE(field->childAt(bar->rect().center().x(), bar->rect().center().y()), bar);

        QAccessibleValueInterface* value = bar->valueInterface();
        QVERIFY(value);
        m.FTimeTotal = 1850;
        m.FTimeLeft = 1234;
        QCOMPARE(value->currentValue().toDouble(), 123.4);
        QCOMPARE(value->maximumValue().toDouble(), 185.0);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Restzeit"));
        QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("124 von 185 Sekunden"));

        m.FPiece = pieceOf("X...X...X");
        QCOMPARE(preview->text(QAccessible::Name), QStringLiteral("Figur"));
        QCOMPARE(preview->text(QAccessible::Description),
                 QStringLiteral("3 Steine: oben links, Mitte, unten rechts"));
        w.game().rightBtnClick(); // paused: the piece stays as it is
        m.FState = gsRunning;
        w.game().rightBtnClick(); // a quarter turn clockwise
        QCOMPARE(preview->text(QAccessible::Description),
                 QStringLiteral("3 Steine: oben rechts, Mitte, unten links"));
    }

    // The names say what a button does, in the language last applied; the hints stay.
    void buttonNamesFollowTheLanguage() {
        MemoryIniStore ini;
        TMainForm w(ini, 42);
        const auto buttons = w.hintButtons();
        QStringList atStart;
        for (QToolButton* b : buttons)
            atStart << b->accessibleName();
        w.ApplyLanguage(); // the hints become the German sentences; the names stay
        QStringList german;
        for (QToolButton* b : buttons) {
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->toolTip()));
            QVERIFY2(b->accessibleName() != b->toolTip(), qPrintable(b->toolTip()));
            german << b->accessibleName();
        }
        QCOMPARE(german, atStart);
        QCOMPARE(german.removeDuplicates(), qsizetype(0));
        QCOMPARE(w.soundbtn->accessibleName(), QStringLiteral("Ton"));
        QCOMPARE(w.leftBtn->accessibleDescription(), QStringLiteral("Taste F5"));
        // Checked is sound on.
        QAccessibleInterface* sound = QAccessible::queryAccessibleInterface(w.soundbtn);
        QVERIFY(sound->state().checkable);
        w.soundbtn->setChecked(true);
        QVERIFY(sound->state().checked);

        Tongue = 0;
        w.ApplyLanguage();
        QCOMPARE(w.NewBtn->accessibleName(), QStringLiteral("New game"));
        QCOMPARE(w.TongueBtn->accessibleName(), QStringLiteral("Choose the language"));
        QCOMPARE(w.NewBtn->accessibleDescription(), QStringLiteral("Key Ctrl+N"));
        QCOMPARE(w.TongueBtn->toolTip(), QStringLiteral("Ich spreche nicht englisch."));
        for (int i = 0; i < buttons.size(); ++i)
            QVERIFY2(buttons[i]->accessibleName() != german[i], qPrintable(german[i]));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
