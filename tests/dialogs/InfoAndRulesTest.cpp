// The rules dialog, the info dialog and the link label with real widgets.
#include "DialogTestSupport.h"
#include "desktop/dialogs/FreewareDlg.h"
#include "desktop/dialogs/HintDlg.h"
#include "desktop/dialogs/LinkLabel.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>

#include <memory>

using namespace parzella;
using parzella::testing::execWith;
using parzella::testing::MainStandIn;
using parzella::testing::pressKey;

// Stands in for the desktop's handler of one address scheme and records what it was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QString& scheme) : scheme_(scheme) {
        // Qt finds the receiver's method by its name at run time, so open must remain a slot with
        // a QUrl parameter; renaming it means changing this string too.
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The registration holds a pointer to this object, so it has to go before the object does. The
    // scheme is kept in scheme_ for this call.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(scheme_); }
    QList<QUrl> opened;
public slots:
    // Calls are appended in order, so a test can compare the whole list and notice a second
    // opening as well as a missing one.
    void open(const QUrl& url) { opened.append(url); }

private:
    QString scheme_;
};

// Each test builds its own main window and dialog, sets the global Tongue, and passes a lambda to
// execWith that checks the open dialog and then ends it. The modal result and whatever the dialog
// still holds are checked afterwards.
class InfoAndRulesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row. Tongue is global and several
    // tests change it, so without the reset a test's language would depend on the one run before
    // it.
    void init() { Tongue = 1; }

    void rulesShowOneTextByLanguage_data() {
        QTest::addColumn<int>("tongue");
        QTest::addColumn<bool>("german");
        QTest::newRow("German") << 1 << true;
        QTest::newRow("English") << 0 << false;
        // Only 1 selects German. The value -1 shows that the dialog does not simply test for
        // non-zero.
        QTest::newRow("any other value is English") << -1 << false;
    }
    void rulesShowOneTextByLanguage() {
        QFETCH(int, tongue);
        QFETCH(bool, german);
        MainStandIn main;
        THintDlg dlg(&main);
        // The language is set after the dialog was built, so the text has to be chosen when the
        // dialog is shown. A choice made in the constructor would still follow the 1 from init.
        Tongue = tongue;
        execWith(dlg, [&] {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Parzella"));
            QCOMPARE(dlg.size(), QSize(446, 327));
            // Both text fields exist in either language and only their visibility differs, so each
            // one is checked against the flag.
            QCOMPARE(dlg.tipD->isVisible(), german);
            QCOMPARE(dlg.TipE->isVisible(), !german);
            QCOMPARE(dlg.focusWidget(), dlg.OKBtn);
            QVERIFY(dlg.OKBtn->font().bold());
            dlg.OKBtn->click();
        });
    }

    void rulesTextsAreEditableTintedAndScroll() {
        MainStandIn main;
        THintDlg dlg(&main);
        for (QPlainTextEdit* memo : {dlg.tipD, dlg.TipE}) {
            QCOMPARE(memo->geometry(), QRect(16, 16, 417, 257));
            QVERIFY(!memo->isReadOnly());
            QCOMPARE(memo->palette().color(QPalette::Base), QColor(206, 206, 232));
            QVERIFY(!memo->font().bold());
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        // The German text says what the game is about, in the order of the rules.
        const QString d = dlg.tipD->toPlainText();
        // Each search starts where the previous part was found, so a part that occurs only earlier
        // in the text fails. The keys are listed in the order of the text, with F6 before F5, not
        // in numeric order.
        int at = 0;
        for (const char* part : {"20 mal 15", "Zeit abgelaufen", "F6", "F5", "F7", "F8", "F9", "F10",
                                 "rote Rechteck", "Zeitbalken", "Spiel endet", "Tipp", "Werkzeugleiste"}) {
            const int found = d.indexOf(QString::fromUtf8(part), at);
            QVERIFY2(found >= 0, part);
            at = found;
        }
        QVERIFY(dlg.TipE->toPlainText().contains(QStringLiteral("20 by 15")));
    }

    void enterInsideTheRulesPressesOk() {
        MainStandIn main;
        THintDlg dlg(&main);
        // Kept so that the last check can tell the typed letters from a line break added by Enter.
        const QString original = dlg.tipD->toPlainText();
        const int result = execWith(dlg, [&] {
            // A plain text field normally takes Enter as a new line. With the focus here, the key
            // has to reach the OK button instead.
            dlg.tipD->setFocus();
            QTRY_COMPARE(dlg.focusWidget(), dlg.tipD);
            // The letters go in at the cursor, so it is moved to the end first; otherwise the
            // endsWith check would not hold.
            dlg.tipD->moveCursor(QTextCursor::End);
            QTest::keyClicks(dlg.tipD, QStringLiteral("xyz"));
            QVERIFY(dlg.tipD->toPlainText().endsWith(QStringLiteral("xyz")));
            pressKey(dlg, Qt::Key_Return);
        });
        QCOMPARE(result, int(mrOk));
        QCOMPARE(dlg.tipD->toPlainText(), original + QStringLiteral("xyz")); // Enter added no line
    }

    // Neither has a cancel button, so Escape leaves them open, also with the focus in the texts; the
    // close box still closes them.
    void escapeIsIgnored_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("info") << "info";
        QTest::newRow("rules") << "rules";
    }
    void escapeIsIgnored() {
        QFETCH(QString, kind);
        MainStandIn main;
        std::unique_ptr<QDialog> dlg;
        // Points at the text field that gets the focus for the second Escape. The dialog owns it,
        // so it stays valid for as long as dlg does.
        QWidget* text = nullptr;
        if (kind == "info") {
            // The typed pointer is needed to reach the text fields, which QDialog does not have.
            // Ownership moves to dlg once the field has been picked.
            auto info = std::make_unique<TFreewareDlg>(&main);
            // A hidden widget cannot hold the focus, so the memo of the current language is taken.
            // init has set Tongue to 1, which is also why the rules branch can use tipD.
            text = Tongue == 1 ? info->Memodeu : info->Memoeng;
            dlg = std::move(info);
        } else {
            auto rules = std::make_unique<THintDlg>(&main);
            text = rules->tipD;
            dlg = std::move(rules);
        }
        const int result = execWith(*dlg, [&] {
            // The first Escape meets the focus the dialog opened with, the second one the focus in
            // the text. A text field may handle keys itself, so both cases are tried.
            pressKey(*dlg, Qt::Key_Escape);
            QVERIFY(dlg->isVisible());
            if (text) {
                text->setFocus();
                QTRY_COMPARE(dlg->focusWidget(), text);
                pressKey(*dlg, Qt::Key_Escape);
                QVERIFY(dlg->isVisible());
            }
            dlg->close();
        });
        QCOMPARE(result, int(mrCancel));
    }

    void rulesOpenCentredOnTheScreenThenWhereTheyWereLeft() {
        // The main window sits near the corner, so a dialog placed relative to it would normally
        // not land in the middle of the screen.
        MainStandIn main(QPoint(10, 10));
        THintDlg dlg(&main);
        QPoint dragged;
        execWith(dlg, [&] {
            // The whole screen is measured, not the part left free by panels, and the dialog
            // counts with its frame.
            const QRect s = main.screen()->geometry();
            const QRect f = dlg.frameGeometry();
            QCOMPARE(f.topLeft(),
                     QPoint(s.x() + (s.width() - f.width()) / 2, s.y() + (s.height() - f.height()) / 2));
            // The offset differs in both directions, so a return to the centre would show in
            // either coordinate. move() places the outer frame, which is why the value can be
            // compared with frameGeometry() later.
            dragged = f.topLeft() + QPoint(-90, 45);
            dlg.move(dragged);
            // Activation does not move it back.
            main.activateWindow();
            QTRY_VERIFY(main.isActiveWindow());
            dlg.activateWindow();
            QTRY_VERIFY(dlg.isActiveWindow());
            QCOMPARE(dlg.frameGeometry().topLeft(), dragged);
            dlg.reject();
        });
        // The main window moves between the showings, yet the dialog has to reappear where it was
        // dragged. The message dialogs behave the other way and follow the main window.
        main.move(300, 200);
        const int result = execWith(dlg, [&] {
            QCOMPARE(dlg.frameGeometry().topLeft(), dragged);
            dlg.close();
        });
        QCOMPARE(result, int(mrCancel));
    }

    void infoDialogTextsByLanguage_data() {
        QTest::addColumn<int>("tongue");
        QTest::addColumn<QString>("shownMemo");
        QTest::addColumn<QString>("member");
        QTest::newRow("German") << 1 << "Memodeu"
                                << "Mitglied";
        QTest::newRow("English") << 0 << "Memoeng"
                                 << "Member";
    }
    void infoDialogTextsByLanguage() {
        QFETCH(int, tongue);
        QFETCH(QString, shownMemo);
        QFETCH(QString, member);
        MainStandIn main;
        TFreewareDlg dlg(&main);
        // Shown once in the other language first: the second showing must switch everything.
        Tongue = tongue == 1 ? 0 : 1;
        // This showing only lets the dialog take on the other language; reject() ends it without
        // further checks.
        execWith(dlg, [&] { dlg.reject(); });
        Tongue = tongue;
        const int result = execWith(dlg, [&] {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Tamorin - Freeware-Info"));
            QCOMPARE(dlg.size(), QSize(385, 473));
            QCOMPARE(dlg.Memodeu->isVisible(), shownMemo == "Memodeu");
            QCOMPARE(dlg.Memoeng->isVisible(), shownMemo == "Memoeng");
            QVERIFY(dlg.memberlabel->text().startsWith(member));
            // Each memo keeps its own language whatever Tongue says; switching changes which one
            // is visible, while the member label changes its text.
            QVERIFY(dlg.Memodeu->toPlainText().contains(QStringLiteral("Nutzungsbedingungen")));
            QVERIFY(dlg.Memoeng->toPlainText().contains(QStringLiteral("Terms of use")));
            QVERIFY(!dlg.progname->text().isEmpty());
            QVERIFY(dlg.progname->font().bold());
            QCOMPARE(dlg.progname->font().pixelSize(), 13);
            // Red, as dark as it must be to read on the face colour.
            const QColor title = dlg.progname->palette().color(QPalette::WindowText);
            // Hue 0 with full saturation means that green and blue are both zero, while the
            // brightness stays free. A colour of (160, 0, 0) passes; (160, 20, 20) has a
            // saturation of about 223 and fails.
            QCOMPARE(title.hsvHue(), 0);
            QCOMPARE(title.hsvSaturation(), 255);
            QCOMPARE(dlg.OKBtn->geometry(), QRect(152, 438, 77, 27));
            QCOMPARE(dlg.focusWidget(), dlg.OKBtn);
            pressKey(dlg, Qt::Key_Return);
        });
        QCOMPARE(result, int(mrOk));
        const QString other = tongue == 1 ? QStringLiteral("Member") : QStringLiteral("Mitglied");
        // The label keeps its text after the dialog has closed, so a leftover from the first
        // showing would be found here.
        QVERIFY(!dlg.memberlabel->text().startsWith(other));
    }

    void infoDialogLabelsFitTheirPlaces() {
        MainStandIn main;
        TFreewareDlg dlg(&main);
        // One dialog goes through both languages, so the labels are measured with the texts set at
        // each showing.
        for (int tongue : {1, 0}) {
            Tongue = tongue;
            execWith(dlg, [&] {
                for (QLabel* l : {dlg.progname, dlg.memberlabel}) {
                    // The text is wrapped at the width of the label, so too much of it gives a
                    // rectangle that is too high, and a word too long to wrap gives one that is
                    // too wide.
                    const QRect needed = l->fontMetrics().boundingRect(
                        l->contentsRect(), int(l->alignment()) | Qt::TextWordWrap, l->text());
                    QVERIFY2(l->contentsRect().contains(needed), qPrintable(l->text()));
                }
                // Nothing of the upper part reaches past the frame around it.
                const auto labels = dlg.findChildren<QLabel*>();
                // QRect::right() is the last column inside the rectangle: a label at x 196 may be
                // 178 wide, since 196 + 178 - 1 = 373.
                for (QLabel* l : labels)
                    QVERIFY2(l->geometry().right() <= 373, qPrintable(l->text()));
                dlg.reject();
            });
        }
    }

    void infoLinksOpenTheMailAndTheHomepage() {
        MainStandIn main;
        TFreewareDlg dlg(&main);
        QCOMPARE(dlg.LMDSimpleLabel1->target(), QStringLiteral("mailto:" PARZELLA_MAIL));
        QCOMPARE(dlg.LMDSimpleLabel1->text(), QStringLiteral(PARZELLA_MAIL));
        QCOMPARE(dlg.LMDSimpleLabel2->target(), QStringLiteral(PARZELLA_HOMEPAGE));
        QCOMPARE(dlg.LMDSimpleLabel1->pos(), QPoint(196, 96));
        QCOMPARE(dlg.LMDSimpleLabel2->pos(), QPoint(196, 112));
        // The recorders must be in place before the clicks, or the desktop would start a real mail
        // program or browser.
        UrlRecorder mail(QStringLiteral("mailto"));
        // The scheme is read from the address itself, so the recorder still matches if the
        // homepage changes from one scheme to another.
        const QString homepageScheme = QUrl(QStringLiteral(PARZELLA_HOMEPAGE)).scheme();
        UrlRecorder web(homepageScheme);
        execWith(dlg, [&] {
            QTest::mouseClick(dlg.LMDSimpleLabel1, Qt::LeftButton);
            QTest::mouseClick(dlg.LMDSimpleLabel2, Qt::LeftButton);
            dlg.OKBtn->click();
        });
        QCOMPARE(mail.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:" PARZELLA_MAIL))});
        QCOMPARE(web.opened, QList<QUrl>{QUrl(QStringLiteral(PARZELLA_HOMEPAGE))});
        // A link that could be opened stays usable; only a failed opening disables the label.
        QVERIFY(dlg.LMDSimpleLabel1->isEnabled());
    }

    void linkLabelLooks() {
        QWidget parent;
        parent.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        LinkLabel link(QStringLiteral("home"), QStringLiteral("https://a.example/"), &parent);
        QVERIFY(link.font().underline());
        QVERIFY(link.autoFillBackground());
        QCOMPARE(link.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
        // A font set later keeps the underline.
        link.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        QVERIFY(link.font().underline());
    }

    void linkLabelThatCannotOpenDisablesItself() {
        // The scheme is made up so that nothing on the desktop should answer to it, and the
        // opening fails.
        LinkLabel link(QStringLiteral("nowhere"), QStringLiteral("parzella-no-handler:somewhere"));
        link.show();
        QVERIFY(link.isEnabled());
        link.click();
        QVERIFY(!link.isEnabled());
        // From now on clicks do nothing, even once a handler exists.
        UrlRecorder late(QStringLiteral("parzella-no-handler"));
        // Both ways in are tried, the direct call and the mouse, because each could bypass the
        // disabled state on its own.
        link.click();
        QTest::mouseClick(&link, Qt::LeftButton);
        QVERIFY(late.opened.isEmpty());
    }

    void linkLabelOpensOnALeftClickOnly() {
        UrlRecorder handler(QStringLiteral("parzella-test"));
        LinkLabel link(QStringLiteral("go"), QStringLiteral("parzella-test:page"));
        // mouseClick aims at the middle of the widget, so the label gets a definite size first.
        link.resize(60, 15);
        link.show();
        QTest::mouseClick(&link, Qt::RightButton);
        QVERIFY(handler.opened.isEmpty());
        QTest::mouseClick(&link, Qt::LeftButton);
        QCOMPARE(handler.opened, QList<QUrl>{QUrl(QStringLiteral("parzella-test:page"))});
        // A direct click() opens the address as well, which makes two entries together with the
        // left click.
        link.click();
        QCOMPARE(handler.opened.size(), 2);
        QVERIFY(link.isEnabled());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(InfoAndRulesTest)
#include "InfoAndRulesTest.moc"
