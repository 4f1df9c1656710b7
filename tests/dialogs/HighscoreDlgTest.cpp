// The dialog of the best scores with real widgets: its rows, the name box, OK, closing without OK
// and the texts by language.
#include "desktop/dialogs/HighscoreDlg.h"
#include "DialogTestSupport.h"
#include "core/records/IniStore.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"

#include "desktop/dialogs/ScoreTable.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace parzella;
using parzella::testing::MainStandIn;
using parzella::testing::pressKey;

namespace {

// Runs ShowModal with an action once the dialog is up; tells whether it was shown at all.
bool showModalWith(THighscoreDlg& dlg, int score, int mode, const std::function<void()>& action) {
    // Stays false when ShowModal returns without putting the dialog up, which is how a caller
    // tells a refused score from a shown list.
    bool shown = false;
    QTimer poll;
    // ShowModal blocks until the dialog closes and may show nothing, so a repeating timer looks
    // for the dialog from inside the modal event loop.
    QObject::connect(&poll, &QTimer::timeout, &dlg, [&] {
        // Ticks before the dialog is up do nothing, and the flag limits the action to one run per
        // call.
        if (!dlg.isVisible() || shown) return;
        shown = true;
        (void)QTest::qWaitForWindowActive(&dlg, 2000);
        // A failing QVERIFY or QCOMPARE in the action returns from the action's lambda only, so
        // control still comes back here with the dialog possibly open.
        action();
        if (dlg.isVisible()) // a failed check must not leave the dialog open
            dlg.done(-99);
    });
    // Must start before ShowModal, since nothing after that call runs while the dialog is open. If
    // ShowModal throws, the timer ends with its destructor during unwinding.
    poll.start(10);
    dlg.ShowModal(score, mode);
    poll.stop();
    return shown;
}

// Types text as the player would, one key after another, umlauts included.
void type(QWidget* w, const QString& text) {
    // Each character travels as the text of a key event with an unknown key code, so letters
    // without a handy Qt key, such as ü, reach the edit like the rest. The events go straight to
    // the given widget, whatever has the focus.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString text(const THighscoreDlg& dlg, const QString& name) {
    // Labels are found by object name, such as pla0 for the name in the first row. A missing one
    // yields a marker text, so the comparison fails with the name in its message instead of
    // dereferencing null.
    const QLabel* l = dlg.findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
}

MemoryIniStore storeOf(std::initializer_list<std::pair<const char*, const char*>> values) {
    MemoryIniStore ini;
    // Callers give the bare key: player is the last used name, player0 to player9 are the rows as
    // "score,name". The store itself is keyed with the common/ prefix, which the tests spell out
    // when they read values back.
    for (const auto& [k, v] : values)
        ini.values[std::string("common/") + k] = v;
    return ini;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. Tests build their own store and dialog, so only the global Tongue carries
// over between them.
class HighscoreDlgTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so a test that leaves Tongue at 0 does not turn the
    // next one English.
    void init() { Tongue = 1; }

    void anEmptyStoreShowsTenEmptyRows() {
        MainStandIn main;
        MemoryIniStore ini;
        THighscoreDlg dlg(&main, ini);
        QCOMPARE(dlg.size(), QSize(362, 334));
        for (int i = 0; i < 10; ++i) {
            const auto num = dlg.findChild<QLabel*>(QStringLiteral("num%1").arg(i));
            const auto pla = dlg.findChild<QLabel*>(QStringLiteral("pla%1").arg(i));
            const auto sco = dlg.findChild<QLabel*>(QStringLiteral("sco%1").arg(i));
            QVERIFY(num && pla && sco);
            // The trailing blanks are part of the label's text and keep the right-aligned number
            // off the name column.
            QCOMPARE(num->text(), QStringLiteral("%1.   ").arg(i + 1));
            // Where each lies in the dialog (they belong to the table of scores).
            const auto inDialog = [&](const QLabel* l) { return QRect(l->mapTo(&dlg, QPoint()), l->size()); };
            // Rows are 21 pixels apart, so row 9 starts at y = 20 + 21 * 9 = 209. The three
            // columns touch: 20 + 40 = 60 and 60 + 190 = 250.
            QCOMPARE(inDialog(num), QRect(20, 20 + 21 * i, 40, 21));
            QCOMPARE(inDialog(pla), QRect(60, 20 + 21 * i, 190, 21));
            QCOMPARE(inDialog(sco), QRect(250, 20 + 21 * i, 90, 21));
            QVERIFY(num->alignment() & Qt::AlignRight);
            QVERIFY(pla->alignment() & Qt::AlignLeft);
            QVERIFY(sco->alignment() & Qt::AlignRight);
            QCOMPARE(pla->text(), QStringLiteral("Mr. Brain"));
            QCOMPARE(sco->text(), QStringLiteral("0"));
        }
        // The dialog has not been shown here, so isVisible() would be false for any child;
        // isHidden() tells that the box itself is hidden.
        QVERIFY(dlg.Edit1->isHidden());
        QCOMPARE(dlg.Edit1->text(), QStringLiteral("Mr. Brain"));
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("Image2"))->pixmap().isNull());
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
    }

    void textsByLanguageAndPlaceOverTheMainWindow_data() {
        QTest::addColumn<int>("tongue");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("clear");
        QTest::newRow("German") << 1 << "Parzella - Bestenliste"
                                << "Alle Einträge löschen.";
        QTest::newRow("English") << 0 << "Parzella - Highscore"
                                 << "Clear all entries.";
    }
    void textsByLanguageAndPlaceOverTheMainWindow() {
        QFETCH(int, tongue);
        QFETCH(QString, caption);
        QFETCH(QString, clear);
        MainStandIn main(QPoint(77, 51));
        MemoryIniStore ini;
        THighscoreDlg dlg(&main, ini);
        // Set after the dialog is built, so the texts must follow the language at showing time,
        // not at construction.
        Tongue = tongue;
        QVERIFY(showModalWith(dlg, 0, 0, [&] {
            QCOMPARE(dlg.windowTitle(), caption);
            QCOMPARE(dlg.ClearBox->text(), clear);
            QVERIFY(!dlg.ClearBox->isChecked());
            const QRect m = main.frameGeometry();
            const QRect d = dlg.frameGeometry();
            // Centred across the main window's frame; vertically the distance is taken from the
            // frame's bottom, so a title bar does not push the dialog up. Without frames, a 520 x
            // 406 window at (77, 51) and the 362 x 334 dialog give x = 77 + 158 / 2 = 156 and y =
            // 51 + 406 - 740 / 2 = 87.
            QCOMPARE(d.topLeft(), QPoint(m.x() + (m.width() - d.width()) / 2,
                                         m.y() + m.height() - (main.height() + d.height()) / 2));
            const QRect needed = dlg.ClearBox->fontMetrics().boundingRect(clear);
            // The 20 pixels leave room for the check mark's square and its gap.
            QVERIFY2(needed.width() + 20 <= dlg.ClearBox->width(), "the box's text fits beside the box");
            dlg.reject();
        }));
    }

    void aQualifyingScoreGetsTheNameBoxOverItsRow_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("row");
        // The stored scores are 90, 40 and 5, followed by empty rows of 0. So 500 takes row 0, 40
        // goes below the stored 40 into row 2, and 1 still beats the first empty row, row 3.
        QTest::newRow("top") << 500 << 0;
        QTest::newRow("equal goes below") << 40 << 2;
        QTest::newRow("last row") << 1 << 3;
    }
    void aQualifyingScoreGetsTheNameBoxOverItsRow() {
        QFETCH(int, score);
        QFETCH(int, row);
        MainStandIn main;
        MemoryIniStore ini =
            storeOf({{"player", "Lou"}, {"player0", "90,Ann"}, {"player1", "40,Ben"}, {"player2", "5,Cy"}});
        THighscoreDlg dlg(&main, ini);
        QVERIFY(showModalWith(dlg, score, 1, [&] {
            QVERIFY(dlg.Edit1->isVisible());
            QVERIFY(dlg.Edit1->isEnabled());
            // The box covers the name column of the new row, 15 pixels high within the row's 21.
            QCOMPARE(dlg.Edit1->geometry(), QRect(60, 20 + 21 * row, 190, 15));
            QCOMPARE(dlg.Edit1->text(), QStringLiteral("Lou"));
            QCOMPARE(dlg.Edit1->selectedText(), QStringLiteral("Lou"));
            QCOMPARE(dlg.focusWidget(), dlg.Edit1);
            // The new row is already in the list, under the offered name, while the box is still
            // open.
            QCOMPARE(text(dlg, QStringLiteral("pla%1").arg(row)), QStringLiteral("Lou"));
            QCOMPARE(text(dlg, QStringLiteral("sco%1").arg(row)), QString::number(score));
            type(dlg.Edit1, QStringLiteral("Jürgen, der 2."));
            QCOMPARE(dlg.Edit1->text(), QStringLiteral("Jürgen, der 2.")); // typing replaced the offer
            QTest::keyClick(dlg.Edit1, Qt::Key_Return);                    // Enter presses OK
        }));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(mrOk));
        QVERIFY(dlg.Edit1->isHidden());
        QCOMPARE(text(dlg, QStringLiteral("pla%1").arg(row)), QStringLiteral("Jürgen, der 2."));
        QCOMPARE(ini.values["common/player"], "Jürgen, der 2.");
        // The typed name holds a comma of its own and is stored as it is after the one that ends
        // the score, for instance "500,Jürgen, der 2.".
        QCOMPARE(ini.values["common/player" + std::to_string(row)],
                 std::to_string(score) + ",Jürgen, der 2.");
        // OK writes the whole list: ten rows and the last used name, though the store began with
        // four values.
        QCOMPARE(ini.values.size(), 11u);
    }

    void aScoreThatDoesNotQualifyShowsNothing() {
        MainStandIn main;
        MemoryIniStore ini;
        THighscoreDlg dlg(&main, ini);
        // With mode 1 a score must earn a row. The empty rows hold 0 and an equal score goes below
        // them, so 0 falls off the end and the dialog never appears.
        QVERIFY(!showModalWith(dlg, 0, 1, [] {}));
        QVERIFY(ini.values.empty());
        QVERIFY(dlg.Edit1->isHidden());
    }

    // Mended: the new row shown in the list is kept and written, under the name in the box, when the
    // dialog is closed without OK; the clear box needs OK.
    void closingWithoutOkKeepsTheNewEntry_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("clearChecked");
        QTest::newRow("Escape (ignored), then the close box") << "escape" << false;
        QTest::newRow("close box") << "close" << false;
        // A checked clear box must have no effect here: the same rows are expected as without it.
        QTest::newRow("close box with the clear box checked") << "close" << true;
    }
    void closingWithoutOkKeepsTheNewEntry() {
        QFETCH(QString, how);
        QFETCH(bool, clearChecked);
        MainStandIn main;
        MemoryIniStore ini = storeOf({{"player0", "90,Ann"}});
        THighscoreDlg dlg(&main, ini);
        QVERIFY(showModalWith(dlg, 120, 1, [&] {
            type(dlg.Edit1, QStringLiteral("Kim"));
            dlg.ClearBox->setChecked(clearChecked);
            if (how == "escape") {
                // The list has no cancel button: Escape, even from the name box, leaves it open.
                pressKey(dlg, Qt::Key_Escape);
                QVERIFY(dlg.isVisible());
                QVERIFY(dlg.Edit1->isVisible());
            }
            // The close box's path: the result is mrCancel, yet the entry is written, all 11
            // values of it.
            dlg.close();
        }));
        QCOMPARE(dlg.result(), int(mrCancel));
        QVERIFY(dlg.Edit1->isHidden());
        QCOMPARE(text(dlg, QStringLiteral("pla0")), QStringLiteral("Kim"));
        QCOMPARE(text(dlg, QStringLiteral("pla1")), QStringLiteral("Ann"));
        QCOMPARE(ini.values["common/player"], "Kim");
        QCOMPARE(ini.values["common/player0"], "120,Kim");
        QCOMPARE(ini.values["common/player1"], "90,Ann");
        QCOMPARE(ini.values.size(), 11u);

        // A later look at the list and OK there write the same again.
        QVERIFY(showModalWith(dlg, 0, 0, [&] {
            QVERIFY(dlg.Edit1->isHidden());
            dlg.OKBtn->click();
        }));
        QCOMPARE(ini.values["common/player0"], "120,Kim");
    }

    void lookingAtTheListWritesOnlyOnOk() {
        MainStandIn main;
        MemoryIniStore ini = storeOf({{"player", "Ann"}, {"player0", "90,Ann"}});
        THighscoreDlg dlg(&main, ini);
        // Mode 0 only shows the list, so even 5000 gets no row and no name box.
        QVERIFY(showModalWith(dlg, 5000, 0, [&] {
            QVERIFY(dlg.Edit1->isHidden());
            QCOMPARE(dlg.focusWidget(), dlg.OKBtn);
            dlg.close();
        }));
        // Still just the two values the store began with; OK below fills it up to 11, empty rows
        // included.
        QCOMPARE(ini.values.size(), 2u);
        QVERIFY(showModalWith(dlg, 5000, 0, [&] { pressKey(dlg, Qt::Key_Return); }));
        QCOMPARE(ini.values.size(), 11u);
        QCOMPARE(ini.values["common/player0"], "90,Ann");
        QCOMPARE(ini.values["common/player9"], "0,Mr. Brain");
        QCOMPARE(text(dlg, QStringLiteral("sco0")), QStringLiteral("90"));
    }

    void clearingWhileEnteringEmptiesTheListAndTheName() {
        MainStandIn main;
        MemoryIniStore ini = storeOf({{"player", "Ann"}, {"player0", "90,Ann"}, {"player1", "80,Bo"}});
        THighscoreDlg dlg(&main, ini);
        QVERIFY(showModalWith(dlg, 85, 1, [&] {
            type(dlg.Edit1, QStringLiteral("Cid"));
            // The click lands 6 pixels from the left edge at half height, on the check mark's
            // square.
            QTest::mouseClick(dlg.ClearBox, Qt::LeftButton, {}, QPoint(6, dlg.ClearBox->height() / 2));
            QVERIFY(dlg.ClearBox->isChecked());
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        }));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(text(dlg, QStringLiteral("pla%1").arg(i)), QStringLiteral("Mr. Brain"));
            QCOMPARE(text(dlg, QStringLiteral("sco%1").arg(i)), QStringLiteral("0"));
            QCOMPARE(ini.values["common/player" + std::to_string(i)], "0,Mr. Brain");
        }
        // Clearing drops the name just typed as well: neither Cid nor the earlier Ann survives as
        // the offered name.
        QCOMPARE(ini.values["common/player"], "Mr. Brain");
        QCOMPARE(dlg.Edit1->text(), QStringLiteral("Mr. Brain"));
        // The next showing starts with the box unchecked.
        QVERIFY(showModalWith(dlg, 0, 0, [&] {
            QVERIFY(!dlg.ClearBox->isChecked());
            dlg.reject();
        }));
    }

    void aRefusedWriteClosesTheDialogAndKeepsTheListShown() {
        MainStandIn main;
        MemoryIniStore ini;
        THighscoreDlg dlg(&main, ini);
        // Refused only after the dialog has read its list, so the failure comes from the write on
        // OK.
        ini.refuseWrites = true;
        bool threw = false;
        try {
            // The exception leaves showModalWith too, so its return value is lost and a flag
            // records the outcome.
            showModalWith(dlg, 33, 1, [&] {
                type(dlg.Edit1, QStringLiteral("Vera"));
                dlg.OKBtn->click();
            });
        } catch (const SettingsWriteError&) {
            threw = true;
        }
        QVERIFY(threw);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(text(dlg, QStringLiteral("pla0")), QStringLiteral("Vera"));
        QCOMPARE(text(dlg, QStringLiteral("sco0")), QStringLiteral("33"));
        QVERIFY(ini.values.empty());
    }

    void namesAreShownAsTyped() {
        MainStandIn main;
        const std::string huge(1 << 20, 'W');
        MemoryIniStore ini =
            storeOf({{"player0", "9,<b>bold</b> &amp;"}, {"player1", "8,"}, {"player2", "x,broken"}});
        // Rows keep their stored places: this 7 stays in row 3 although the unreadable row 2
        // before it counts as 0.
        ini.values["common/player3"] = "7," + huge;
        THighscoreDlg dlg(&main, ini);
        QCOMPARE(text(dlg, QStringLiteral("pla0")), QStringLiteral("<b>bold</b> &amp;"));
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("pla0"))->textFormat(), Qt::PlainText);
        // An empty name after a valid score stays empty; a score that is no number turns the whole
        // row into the default one.
        QCOMPARE(text(dlg, QStringLiteral("pla1")), QString());
        QCOMPARE(text(dlg, QStringLiteral("pla2")), QStringLiteral("Mr. Brain"));
        QCOMPARE(text(dlg, QStringLiteral("sco2")), QStringLiteral("0"));
        // A stored name longer than the name box takes is cut to what it takes.
        QCOMPARE(text(dlg, QStringLiteral("pla3")).size(), qsizetype(HighscoreList::MaxNameLength));
        QVERIFY(showModalWith(dlg, 0, 0, [&] {
            QVERIFY(!dlg.grab().isNull());
            dlg.reject();
        }));
    }

    // Assistive technology reads one table of rank, name and score with a header a column, in the
    // dialog's language, and no loose labels; its cells show what the labels show, also after OK.
    void theScoresAreOneTable() {
        MainStandIn main;
        MemoryIniStore ini = storeOf({{"player0", "120,Anna"}, {"player1", "80,Bob"}});
        THighscoreDlg dlg(&main, ini);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(dlg.Scores);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 10);
        QCOMPARE(t->columnCount(), 3);
        // Only for cells inside the table, since the result of cellAt is used unchecked; outside
        // it, cellAt gives null, as checked below.
        const auto cell = [&](int r, int c) { return t->cellAt(r, c)->text(QAccessible::Name); };
        // The rank is read as a plain number, without the dot and blanks of its label.
        QCOMPARE(cell(0, 0), QStringLiteral("1"));
        QCOMPARE(cell(0, 1), QStringLiteral("Anna"));
        QCOMPARE(cell(0, 2), QStringLiteral("120"));
        QCOMPARE(cell(1, 1), QStringLiteral("Bob"));
        QCOMPARE(cell(9, 0), QStringLiteral("10"));
        QCOMPARE(cell(9, 1), QStringLiteral("Mr. Brain"));
        QVERIFY(!t->cellAt(10, 0) && !t->cellAt(0, 3) && !t->cellAt(-1, 0));
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 3; ++c) {
                QAccessibleTableCellInterface* ci = t->cellAt(r, c)->tableCellInterface();
                QVERIFY(ci);
                QCOMPARE(ci->rowIndex(), r);
                QCOMPARE(ci->columnIndex(), c);
                // Index and child must lead back to the very same interface object, so the table
                // has to hand out one per cell and not a new one at each call.
                QCOMPARE(table->child(table->indexOfChild(t->cellAt(r, c))), t->cellAt(r, c));
            }
        const auto header = [&](int c) {
            return t->cellAt(0, c)->tableCellInterface()->columnHeaderCells().value(0)->text(
                QAccessible::Name);
        };
        QCOMPARE(header(0), QStringLiteral("Platz"));
        QCOMPARE(header(2), QStringLiteral("Punkte"));
        QCOMPARE(t->columnDescription(1), QStringLiteral("Name"));
        for (int i = 0; i < table->childCount(); ++i)
            QVERIFY(!qobject_cast<QLabel*>(table->child(i)->object()));
        // The cell of a label lies where the label does.
        const QLabel* sco0 = dlg.findChild<QLabel*>(QStringLiteral("sco0"));
        // Accessible rectangles are in screen coordinates, hence the mapping of the label's
        // corner.
        QCOMPARE(t->cellAt(0, 2)->rect(), QRect(sco0->mapToGlobal(QPoint()), sco0->size()));

        // 100 falls between 120 and 80, so Cleo takes row 1 and Bob moves to row 2. The table
        // interface fetched before the showing is read again afterwards and must give the new
        // texts.
        QVERIFY(showModalWith(dlg, 100, 1, [&] {
            QCOMPARE(dlg.Edit1->accessibleName(), QStringLiteral("Dein Name"));
            type(dlg.Edit1, QStringLiteral("Cleo"));
            dlg.OKBtn->click();
        }));
        QCOMPARE(cell(1, 1), QStringLiteral("Cleo"));
        QCOMPARE(cell(1, 2), QStringLiteral("100"));
        QCOMPARE(cell(2, 1), QStringLiteral("Bob"));

        // No showing follows, so the headers must look up the language each time they are asked.
        Tongue = 0;
        QCOMPARE(header(0), QStringLiteral("Rank"));
        QCOMPARE(header(2), QStringLiteral("Score"));
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(HighscoreDlgTest)
#include "HighscoreDlgTest.moc"
