// Every text of the main window and of the eight dialogs, in both languages, lies inside its control:
// labels as they draw (word-wrapped where the label wraps), the texts beside the icons of buttons and
// check boxes, and the lines of the memos. Also run with a font configuration that holds only the
// fonts the game depends on, so the result does not hang on what else a machine has installed.
#include "desktop/app/MainForm.h"
#include "desktop/dialogs/EndGameDlg.h"
#include "desktop/dialogs/Fonts.h"
#include "desktop/dialogs/FreewareDlg.h"
#include "desktop/dialogs/GameOverDlg.h"
#include "desktop/dialogs/GiveUpDlg.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "desktop/dialogs/HintDlg.h"
#include "core/records/IniStore.h"
#include "desktop/dialogs/NextLevelDlg.h"
#include "desktop/dialogs/TongueDlg.h"
#include "core/game/Tongue.h"

#include "../dialogs/DialogTestSupport.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace parzella;
using parzella::testing::MainStandIn;

namespace {

QString describe(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

QString shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a label's text does not fit: empty when it does.
QString labelMisfit(const QLabel* label) {
    if (label->text().isEmpty()) return {};
    const int m = label->margin();
    const QRect area = label->contentsRect().adjusted(m, m, -m, -m);
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QRect needed;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        doc.setTextWidth(label->wordWrap() ? area.width() : -1);
        needed = QRect(area.topLeft(), QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height())));
    } else {
        // The label draws plain text exactly so: the style's item text in its contents rectangle.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        needed = QFontMetrics(label->font()).boundingRect(area, flags, label->text());
    }
    if (area.contains(needed)) return {};
    return QStringLiteral("needs %1 inside %2").arg(rectText(needed), rectText(area));
}

// Buttons and check boxes: the text (and the icon beside it) within the style's contents rectangle.
QString buttonMisfit(const QAbstractButton* b) {
    const QString text = shown(b->text());
    if (text.isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const bool box = qobject_cast<const QCheckBox*>(b) != nullptr;
    if (qobject_cast<const QToolButton*>(b) && !b->icon().isNull()) return {}; // shows its picture only
    const QRect area = b->style()->subElementRect(
        box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &opt, b);
    const QFontMetrics fm(b->font());
    int width = fm.horizontalAdvance(text);
    int height = fm.height();
    if (!box && !b->icon().isNull()) {
        width += b->iconSize().width() + 4; // the style's gap between icon and text
        height = std::max(height, b->iconSize().height());
    }
    if (width <= area.width() && height <= area.height()) return {};
    return QStringLiteral("needs %1 x %2 inside %3").arg(width).arg(height).arg(rectText(area));
}

// Memos wrap their lines at the viewport and never scroll sideways: no line may run past it.
QString memoMisfit(const QPlainTextEdit* memo) {
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout) continue;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.naturalTextWidth() > line.width() + 0.5)
                return QStringLiteral("line \"%1\" is %2 wide in %3")
                    .arg(block.text().mid(line.textStart(), line.textLength()))
                    .arg(line.naturalTextWidth())
                    .arg(line.width());
        }
    }
    return {};
}

// Every shown control of the window whose text does not fit, and every one that sticks out of its
// parent (labels that size themselves to their text).
QStringList misfits(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        QString why;
        if (auto* label = qobject_cast<QLabel*>(w))
            why = labelMisfit(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            why = buttonMisfit(button);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            why = memoMisfit(memo);
        else
            continue;
        const QWidget* parent = w->parentWidget();
        if (why.isEmpty() && parent && !parent->rect().contains(w->geometry()))
            why = QStringLiteral("%1 sticks out of its parent %2")
                      .arg(rectText(w->geometry()), rectText(parent->rect()));
        if (!why.isEmpty()) {
            QString text = qobject_cast<QLabel*>(w)            ? qobject_cast<QLabel*>(w)->text()
                           : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                               : QString();
            out << QStringLiteral("%1 \"%2\" [%3]: %4")
                       .arg(describe(w), text.left(40), w->font().family(), why);
        }
    }
    return out;
}

// Opens the dialog through `open`, which runs its modal loop, and checks it once it is shown.
QStringList misfitsWhileOpen(QDialog& dlg, const std::function<void()>& open) {
    QStringList found;
    bool checked = false;
    QTimer::singleShot(0, &dlg, [&] {
        (void)QTest::qWaitForWindowExposed(&dlg, 2000);
        QTest::qWait(50); // activation sets the texts
        found = misfits(&dlg);
        checked = true;
        dlg.done(1);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dlg, [&] { dlg.done(-99); });
    guard.start(5000);
    open();
    guard.stop();
    if (!checked) found << QStringLiteral("the dialog was never shown");
    return found;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextFitsItsControl_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tongue");
        const char* windows[] = {"main",      "tongue",  "freeware", "gameover",       "giveup",
                                 "nextlevel", "endgame", "hint",     "highscore-list", "highscore-new"};
        for (const char* w : windows)
            for (int t : {0, 1})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(
                    QString::fromLatin1(w), t == 1 ? QStringLiteral("de") : QStringLiteral("en"))))
                    << QString::fromLatin1(w) << t;
    }

    void everyTextFitsItsControl() {
        QFETCH(QString, window);
        QFETCH(int, tongue);
        Tongue = tongue;
        QStringList found;
        if (window == QLatin1String("main")) {
            MemoryIniStore ini;
            TMainForm w(ini, 42);
            w.game().FirstActivation = false;
            w.ApplyLanguage();
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The widest score line and the pause text, which is shown only while the game rests.
            w.game().m.FScore = 99999;
            w.game().m.FLevel = 99;
            w.ShowScore();
            w.game().PauseBtnClick();
            QTest::qWait(20);
            found = misfits(&w);
        } else {
            MainStandIn main;
            MemoryIniStore ini;
            ini.values["common/player"] = "Jürgen Groß";
            ini.values["common/player0"] = "12345,Anna-Lena Müller";
            ini.values["common/player1"] = "987,Mr. Brain";
            THighscoreDlg highscore(&main, ini);
            TTongueDlg tongueDlg(&main);
            TFreewareDlg freeware(&main);
            TGameOverDlg gameOver(&main);
            TGiveUpDlg giveUp(&main);
            TNextLevelDlg nextLevel(&main);
            TEndGameDlg endGame(&main);
            THintDlg hint(&main);
            const std::map<QString, std::pair<QDialog*, std::function<void()>>> dialogs{
                {"tongue", {&tongueDlg, [&] { tongueDlg.exec(); }}},
                {"freeware", {&freeware, [&] { freeware.exec(); }}},
                {"gameover", {&gameOver, [&] { gameOver.exec(); }}},
                {"giveup", {&giveUp, [&] { giveUp.exec(); }}},
                {"nextlevel", {&nextLevel, [&] { nextLevel.exec(); }}},
                {"endgame", {&endGame, [&] { endGame.exec(); }}},
                {"hint", {&hint, [&] { hint.exec(); }}},
                {"highscore-list", {&highscore, [&] { highscore.ShowModal(0, 0); }}},
                {"highscore-new", {&highscore, [&] { highscore.ShowModal(99999, 1); }}},
            };
            const auto& [dlg, open] = dialogs.at(window);
            found = misfitsWhileOpen(*dlg, open);
        }
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("\n") + found.join(QLatin1Char('\n'))));
    }

    // The check itself: the pause text in a font too large for its label is found, a short one is not.
    void aTextTooLongIsFound() {
        QWidget w;
        w.resize(300, 200);
        auto* label = new QLabel(QStringLiteral("Spiel angehalten! Linke Maustaste zum weitermachen."), &w);
        label->setGeometry(10, 10, 209, 77);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(arialFont(40, true));
        w.show();
        QVERIFY(!misfits(&w).isEmpty());
        label->setText(QStringLiteral("Pause"));
        QVERIFY2(misfits(&w).isEmpty(), qPrintable(misfits(&w).join(QLatin1Char('\n'))));
    }

    // The names the game asks for come out as the free look-alikes it depends on.
    void theGameFontsAreTheFreeLookAlikes() {
        QCOMPARE(QFontInfo(uiFont()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(arialFont(19, true)).family(), QStringLiteral("Liberation Sans"));
    }
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
