// The four message dialogs and the language dialog with real widgets: texts by language, modal
// results, and the place over the main window.
#include "DialogTestSupport.h"
#include "core/control/Placement.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"
#include "desktop/dialogs/EndGameDlg.h"
#include "desktop/dialogs/GameOverDlg.h"
#include "desktop/dialogs/GiveUpDlg.h"
#include "desktop/dialogs/NextLevelDlg.h"
#include "desktop/dialogs/Placement.h"
#include "desktop/dialogs/TongueDlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <memory>

using namespace parzella;
using parzella::testing::execWith;
using parzella::testing::MainStandIn;
using parzella::testing::pressKey;

namespace {

std::unique_ptr<TMessageDlg> makeMessageDlg(const QString& kind, QWidget* main) {
    if (kind == "GiveUp") return std::make_unique<TGiveUpDlg>(main);
    if (kind == "EndGame") return std::make_unique<TEndGameDlg>(main);
    if (kind == "GameOver") return std::make_unique<TGameOverDlg>(main);
    return std::make_unique<TNextLevelDlg>(main);
}

// The outer left and top the dialog must have over the main window.
QPoint expectedPlace(const QWidget* dlg, const QWidget* main) {
    const QRect m = main->frameGeometry();
    const QRect d = dlg->frameGeometry();
    const int left = m.x() + (m.width() - d.width()) / 2;
    const int top = m.y() + m.height() - (main->height() + d.height()) / 2;
    return {left, top};
}

} // namespace

class MessageDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Tongue = 1; }

    // Before its first showing a dialog's frame is unknown; the main window's stands in for it, so
    // the first place is already the right one.
    void placedRightBeforeItsFrameIsKnown() {
        MainStandIn main;
        const QSize mainFrameExtra = main.frameGeometry().size() - main.size();
        QVERIFY2(!mainFrameExtra.isNull(), "the platform gives windows a frame");
        TGameOverDlg dlg(&main);
        QCOMPARE(dlg.frameGeometry(), dlg.geometry());
        placeOverMainWindow(&dlg, &main);
        const QRect m = main.frameGeometry();
        const QSize outer = dlg.size() + mainFrameExtra;
        const control::ScreenPoint at = control::placementOver(m.x(), m.y(), m.width(), m.height(),
                                                               main.height(), outer.width(), outer.height());
        QCOMPARE(dlg.pos(), QPoint(at.x, at.y));
        execWith(dlg, [&] {
            QCOMPARE(dlg.frameGeometry().size(), outer);
            QCOMPARE(dlg.frameGeometry().topLeft(), QPoint(at.x, at.y));
            dlg.reject();
        });
    }

    // A main window partly off the screen at its bottom right: the dialog over it would run off both
    // edges, and is moved just far enough to lie flush with them, where it shows once open.
    void keptOnTheScreenWhereItWouldRunOff() {
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        MainStandIn main(QPoint(work.right() - 300, work.bottom() - 150));
        TGameOverDlg dlg(&main);
        const QRect m = main.frameGeometry();
        const QSize outer = dlg.size() + (main.frameGeometry().size() - main.size());
        const control::ScreenPoint over = control::placementOver(
            m.x(), m.y(), m.width(), m.height(), main.height(), outer.width(), outer.height());
        QVERIFY(over.x + outer.width() > work.x() + work.width());
        QVERIFY(over.y + outer.height() > work.y() + work.height());
        const QPoint flush(work.x() + work.width() - outer.width(),
                           work.y() + work.height() - outer.height());
        placeOverMainWindow(&dlg, &main);
        QCOMPARE(dlg.pos(), flush);
        execWith(dlg, [&] {
            QCOMPARE(dlg.frameGeometry(), QRect(flush, outer));
            dlg.reject();
        });
    }

    void texts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tongue");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<bool>("bold");
        QTest::newRow("GiveUp de") << "GiveUp" << 1 << "Willst Du das Spiel wirklich aufgeben?"
                                   << "Ja"
                                   << "Nein" << true;
        QTest::newRow("GiveUp en") << "GiveUp" << 0 << "Do you really want to give up the game?"
                                   << "Yes"
                                   << "No" << true;
        QTest::newRow("EndGame de") << "EndGame" << 1 << "Willst Du wirklich schon aufhören?"
                                    << "Ja"
                                    << "Nein" << true;
        QTest::newRow("EndGame en (any value but 1)") << "EndGame" << 7 << "Do you really want to go?"
                                                      << "Yes"
                                                      << "No" << true;
        QTest::newRow("GameOver de") << "GameOver" << 1 << "Das Spiel ist leider aus!"
                                     << "OK"
                                     << "" << true;
        QTest::newRow("GameOver en") << "GameOver" << 0 << "Sorry, the game is over!"
                                     << "OK"
                                     << "" << true;
        QTest::newRow("NextLevel de") << "NextLevel" << 1 << "Nächste Stufe!"
                                      << "Ja"
                                      << "" << false;
        QTest::newRow("NextLevel en") << "NextLevel" << 0 << "Next level!"
                                      << "Yes"
                                      << "" << false;
    }
    void texts() {
        QFETCH(QString, kind);
        QFETCH(int, tongue);
        QFETCH(QString, message);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        QFETCH(bool, bold);
        MainStandIn main;
        auto dlg = makeMessageDlg(kind, &main);
        // The language in force when the dialog is shown decides, not the one when it was made.
        Tongue = tongue == 1 ? 0 : 1;
        execWith(*dlg, [&] { dlg->reject(); });
        Tongue = tongue;
        execWith(*dlg, [&] {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Parzella"));
            QCOMPARE(dlg->Label1->text(), message);
            QCOMPARE(dlg->Label1->font().bold(), bold);
            QCOMPARE(dlg->OKBtn->text(), ok);
            QCOMPARE(dlg->CancelBtn ? dlg->CancelBtn->text() : QString(), cancel);
            QCOMPARE(dlg->focusWidget(), dlg->OKBtn);
            QCOMPARE(dlg->size(), QSize(261, 103));
            QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
            QVERIFY(!(dlg->windowFlags() & Qt::WindowContextHelpButtonHint));
            QVERIFY(dlg->windowFlags() & Qt::WindowCloseButtonHint);
            // The whole message is visible inside its frame.
            const QRect needed = dlg->Label1->fontMetrics().boundingRect(
                dlg->Label1->contentsRect(), int(dlg->Label1->alignment()) | Qt::TextWordWrap, message);
            QVERIFY2(dlg->Label1->contentsRect().contains(needed), qPrintable(message));
            QVERIFY(dlg->Label1->geometry().right() < 253);
            dlg->reject();
        });
    }

    void modalResults_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        for (const char* question : {"GiveUp", "EndGame"}) {
            const QString q = QString::fromLatin1(question);
            QTest::addRow("%s yes", question) << q << "ok" << int(mrYes);
            QTest::addRow("%s enter", question) << q << "enter" << int(mrYes);
            QTest::addRow("%s no", question) << q << "cancel" << int(mrCancel);
            QTest::addRow("%s escape", question) << q << "escape" << int(mrCancel);
            QTest::addRow("%s close box", question) << q << "close" << int(mrCancel);
            QTest::addRow("%s enter on No", question) << q << "tab enter" << int(mrCancel);
        }
        for (const char* message : {"GameOver", "NextLevel"}) {
            const QString m = QString::fromLatin1(message);
            QTest::addRow("%s ok", message) << m << "ok" << int(mrOk);
            QTest::addRow("%s enter", message) << m << "enter" << int(mrOk);
            // Without a cancel button Escape does nothing; the dialog waits for OK.
            QTest::addRow("%s escape is ignored", message) << m << "escape ok" << int(mrOk);
            QTest::addRow("%s close box", message) << m << "close" << int(mrCancel);
        }
    }
    void modalResults() {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(int, result);
        MainStandIn main;
        auto dlg = makeMessageDlg(kind, &main);
        const int got = execWith(*dlg, [&] {
            if (action == "ok")
                QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
            else if (action == "cancel")
                QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
            else if (action == "enter")
                pressKey(*dlg, Qt::Key_Return);
            else if (action == "escape")
                pressKey(*dlg, Qt::Key_Escape);
            else if (action == "escape ok") {
                pressKey(*dlg, Qt::Key_Escape);
                QVERIFY(dlg->isVisible());
                QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
            } else if (action == "tab enter") {
                pressKey(*dlg, Qt::Key_Tab);
                QCOMPARE(dlg->focusWidget(), dlg->CancelBtn);
                pressKey(*dlg, Qt::Key_Return);
            } else
                dlg->close();
        });
        QCOMPARE(got, result);
        QCOMPARE(dlg->result(), result);
        QVERIFY(!dlg->isVisible());
    }

    void placedOverTheMainWindowOnEveryActivation_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("GiveUp") << "GiveUp" << QPoint(140, 90);
        QTest::newRow("EndGame") << "EndGame" << QPoint(333, 17);
        QTest::newRow("GameOver") << "GameOver" << QPoint(0, 0);
        QTest::newRow("NextLevel") << "NextLevel" << QPoint(61, 203);
        QTest::newRow("Tongue") << "Tongue" << QPoint(140, 90);
    }
    void placedOverTheMainWindowOnEveryActivation() {
        QFETCH(QString, kind);
        QFETCH(QPoint, mainAt);
        MainStandIn main(mainAt);
        QCOMPARE(main.frameGeometry().topLeft(), mainAt);
        std::unique_ptr<QDialog> dlg;
        if (kind == "Tongue")
            dlg = std::make_unique<TTongueDlg>(&main);
        else
            dlg = makeMessageDlg(kind, &main);
        QCOMPARE(dlg->parentWidget(), &main);
        execWith(*dlg, [&] {
            QCOMPARE(dlg->frameGeometry().topLeft(), expectedPlace(dlg.get(), &main));
            // Dragged away, it comes back when it is activated again.
            dlg->move(dlg->pos() + QPoint(57, -31));
            main.activateWindow();
            QTRY_VERIFY(main.isActiveWindow());
            dlg->activateWindow();
            QTRY_VERIFY(dlg->isActiveWindow());
            QCOMPARE(dlg->frameGeometry().topLeft(), expectedPlace(dlg.get(), &main));
            dlg->reject();
        });
        // The main window has moved: the next showing follows it.
        main.move(mainAt + QPoint(40, 25));
        execWith(*dlg, [&] {
            QCOMPARE(dlg->frameGeometry().topLeft(), expectedPlace(dlg.get(), &main));
            dlg->reject();
        });
    }

    void tongueButtonsSetTheLanguage_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("result");
        QTest::newRow("English") << 1 << "english" << 0 << int(mrOk);
        QTest::newRow("German") << 0 << "german" << 1 << int(mrOk);
        QTest::newRow("Enter presses English first") << 1 << "enter" << 0 << int(mrOk);
        QTest::newRow("Enter after Tab presses German") << 0 << "tab enter" << 1 << int(mrOk);
        QTest::newRow("close box keeps German") << 1 << "close" << 1 << int(mrCancel);
        QTest::newRow("Escape is ignored, German follows") << 0 << "escape german" << 1 << int(mrOk);
    }
    void tongueButtonsSetTheLanguage() {
        QFETCH(int, before);
        QFETCH(QString, action);
        QFETCH(int, after);
        QFETCH(int, result);
        MainStandIn main;
        TTongueDlg dlg(&main);
        Tongue = before;
        const int got = execWith(dlg, [&] {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Parzella V2.4"));
            QCOMPARE(dlg.EnglishBtn->text(), QStringLiteral("I speak english."));
            QCOMPARE(dlg.GermanBtn->text(), QStringLiteral("Ich spreche deutsch."));
            QCOMPARE(dlg.size(), QSize(320, 91));
            QCOMPARE(dlg.EnglishBtn->geometry(), QRect(84, 16, 221, 27));
            QCOMPARE(dlg.GermanBtn->geometry(), QRect(84, 48, 221, 27));
            if (action == "english")
                QTest::mouseClick(dlg.EnglishBtn, Qt::LeftButton);
            else if (action == "german")
                QTest::mouseClick(dlg.GermanBtn, Qt::LeftButton);
            else if (action == "enter")
                pressKey(dlg, Qt::Key_Return);
            else if (action == "tab enter") {
                pressKey(dlg, Qt::Key_Tab);
                pressKey(dlg, Qt::Key_Return);
            } else if (action == "escape german") {
                pressKey(dlg, Qt::Key_Escape);
                QVERIFY(dlg.isVisible());
                QTest::mouseClick(dlg.GermanBtn, Qt::LeftButton);
            } else
                dlg.close();
        });
        QCOMPARE(got, result);
        QCOMPARE(Tongue, after);
    }
};

QTEST_MAIN(MessageDialogsTest)
#include "MessageDialogsTest.moc"
