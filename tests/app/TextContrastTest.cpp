// Every text of the main window and of the eight dialogs reads on what is drawn behind it, under the
// desktop's default light colours and under dark ones: a contrast of at least 4.5 to 1.
//
// How a text is measured: the window is drawn twice, once as it is and once with the widget's text
// colour made transparent. The pixels that differ are the text; the second picture holds, at each of
// them, what lies behind the text there (the face colour, an edit's base, a button's shading, the
// banner's black, the pattern or the rim under the pause text). The text colour is compared with each
// of those pixels, and the worst one counts.
#include "desktop/app/MainForm.h"
#include "desktop/app/ScrollText.h"
#include "desktop/dialogs/Contrast.h"
#include "core/records/IniStore.h"
#include "core/game/Tongue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>

using namespace parzella;

namespace {

// A dark desktop, as a dark theme hands it to Qt: a dark face, light text, a darker base, and its own
// link and selection colours.
QPalette darkPalette(const QColor& face, const QColor& link, const QColor& highlight,
                     const QColor& highlightedText) {
    QPalette p;
    const QColor text(238, 238, 236), base(face.darker(118)), disabled(145, 145, 144);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, face);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(27, 27, 27));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    p.setColor(QPalette::ToolTipBase, QColor(30, 30, 30));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Link, link);
    p.setColor(QPalette::LinkVisited, link);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// The roles a widget may draw its text with; a line edit or memo shows a selection in another pair.
QList<QPalette::ColorRole> textRoles(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return {QPalette::Text, QPalette::HighlightedText};
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return {QPalette::ButtonText};
    return {QPalette::WindowText};
}

// A widget the player reads: shown, enabled (greyed controls are not meant to be read) and holding text.
bool showsText(const QWidget* w) {
    if (!w->isVisible() || !w->isEnabled()) return false;
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().isEmpty();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->text().isEmpty();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return !m->toPlainText().isEmpty();
    if (auto* s = qobject_cast<const ScrollText*>(w)) return !s->line().isEmpty();
    return false;
}

// The widget's place in its window as the player sees it, with whatever lies over it; or, `alone`,
// the widget by itself.
QImage shot(QWidget* w, bool alone) {
    QWidget* top = w->window();
    const QPixmap picture = alone ? w->grab() : top->grab(QRect(w->mapTo(top, QPoint(0, 0)), w->size()));
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

QString rgb(const QColor& c) {
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

struct Reading {
    int pixels = 0;          // pixels that the text in this role changes
    double worst = 21;       // the lowest contrast of the text colour against what is behind it
    QColor worstBehind;      // and what was behind it there
    double fullestCover = 0; // how close the most covered pixel comes to the text colour (1: equal)
};

Reading read(QWidget* w, QPalette::ColorRole role, const QColor& text, bool alone = false) {
    const QImage with = shot(w, alone);
    const QPalette own = w->palette();
    QPalette hidden = own;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        hidden.setColor(group, role, Qt::transparent);
    w->setPalette(hidden);
    const QImage without = shot(w, alone);
    w->setPalette(own);

    Reading r;
    const QRgb t = text.rgb();
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = with.pixel(x, y);
            const QRgb behind = without.pixel(x, y);
            const int changed = distance(a, behind);
            if (changed <= 6) continue; // unchanged, or the faintest edge of a letter
            ++r.pixels;
            const double c = contrastRatio(text, QColor(behind));
            if (c < r.worst) {
                r.worst = c;
                r.worstBehind = QColor(behind);
            }
            if (const int span = distance(t, behind); span > 0)
                r.fullestCover = std::max(r.fullestCover, static_cast<double>(changed) / span);
        }
    }
    return r;
}

// Measures every text of the window; returns what does not read, and adds what was read to `seen`.
QStringList unreadable(QWidget* window, const QString& where, QStringList& seen) {
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!showsText(w)) continue;
        const QString name =
            where + QLatin1Char('/') +
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        const QPalette::ColorGroup group = w->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        int drawn = 0;
        for (const auto role : textRoles(w)) {
            const QColor text = w->palette().color(group, role);
            const Reading r = read(w, role, text);
            if (r.pixels == 0) continue;
            drawn += r.pixels;
            if (r.fullestCover < 0.5)
                faults << QStringLiteral("%1: its text is not drawn in %2 (closest %3)")
                              .arg(name, rgb(text))
                              .arg(r.fullestCover, 0, 'f', 2);
            if (r.worst < ReadableContrast)
                faults << QStringLiteral("%1: text %2 on %3 is %4:1")
                              .arg(name, rgb(text), rgb(r.worstBehind))
                              .arg(r.worst, 0, 'f', 2);
        }
        if (drawn == 0) {
            // Either another control lies over the text (the name box over the new entry's name),
            // or the text is drawn in the colour behind it.
            bool showsAlone = false;
            for (const auto role : textRoles(w))
                showsAlone = showsAlone || read(w, role, w->palette().color(group, role), true).pixels > 0;
            if (!showsAlone)
                faults
                    << QStringLiteral("%1: no pixel of its text differs from what lies behind it").arg(name);
            continue;
        }
        seen << name;
    }
    return faults;
}

// Runs `open` (which shows a dialog modally), hands the dialog to `act` once it is up, and closes it.
// False when no dialog came up.
bool withDialog(const std::function<void()>& open, const std::function<void(QDialog*)>& act) {
    bool seenUp = false;
    QTimer::singleShot(0, qApp, [&] {
        QDialog* dlg = nullptr;
        for (int i = 0; i < 200 && !dlg; ++i) {
            dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg) QTest::qWait(10);
        }
        if (!dlg) return;
        (void)QTest::qWaitForWindowActive(dlg, 2000);
        act(dlg);
        seenUp = true;
        dlg->done(2);
    });
    open();
    return seenUp;
}

} // namespace

class TextContrastTest : public QObject {
    Q_OBJECT

    QPalette original_;

private slots:
    void initTestCase() { original_ = QApplication::palette(); }
    void init() { Tongue = 1; }
    void cleanup() { QApplication::setPalette(original_); }

    void contrastOfKnownPairs_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same grey") << QColor(119, 119, 119) << QColor(119, 119, 119) << 1.0;
        QTest::newRow("#777 on white, just short") << QColor(119, 119, 119) << QColor(Qt::white) << 4.48;
        QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
        QTest::newRow("black text on a dark face") << QColor(Qt::black) << QColor(53, 53, 53) << 1.71;
        QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(Qt::blue) << 8.59;
    }
    // Known values of the usual luminance contrast, to two decimals.
    void contrastOfKnownPairs() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.005,
                 qPrintable(QString::number(contrastRatio(a, b))));
    }

    void readableColourKeepsWhatReadsAndMovesTheRest_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("behind");
        QTest::addColumn<bool>("kept");
        QTest::newRow("blue on a light face is kept") << QColor(Qt::blue) << QColor(239, 239, 239) << true;
        QTest::newRow("blue on a dark face gets lighter") << QColor(Qt::blue) << QColor(53, 53, 53) << false;
        QTest::newRow("red on a light face gets darker") << QColor(Qt::red) << QColor(239, 239, 239) << false;
        QTest::newRow("red on silver gets darker") << QColor(Qt::red) << QColor(192, 192, 192) << false;
        QTest::newRow("red on a dark face gets lighter") << QColor(Qt::red) << QColor(53, 53, 53) << false;
        QTest::newRow("white on a mid blue") << QColor(Qt::white) << QColor(48, 140, 198) << false;
        QTest::newRow("grey on mid grey, the hardest")
            << QColor(118, 118, 118) << QColor(118, 118, 118) << false;
    }
    // A colour that reads stays as it is; one that does not is moved just far enough, keeping its hue.
    void readableColourKeepsWhatReadsAndMovesTheRest() {
        QFETCH(QColor, wanted);
        QFETCH(QColor, behind);
        QFETCH(bool, kept);
        const QColor got = readableOn(wanted, behind);
        QVERIFY2(contrastRatio(got, behind) >= ReadableContrast, qPrintable(rgb(got)));
        QCOMPARE(got == wanted, kept);
        if (!kept) {
            if (wanted.hsvSaturation() > 0) QCOMPARE(got.hsvHue(), wanted.hsvHue());
            // Not further than needed: a step back towards the wanted colour no longer reads.
            const QColor back((got.red() * 15 + wanted.red()) / 16, (got.green() * 15 + wanted.green()) / 16,
                              (got.blue() * 15 + wanted.blue()) / 16);
            QVERIFY2(contrastRatio(back, behind) < ReadableContrast + 0.5, qPrintable(rgb(back)));
        }
    }

    void everyTextReads_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("switchedWhileOpen");
        const QColor face(53, 53, 53), deepBlue(21, 83, 158), white(Qt::white);
        QTest::newRow("default colours") << QPalette() << false;
        QTest::newRow("dark") << darkPalette(face, QColor(138, 180, 248), deepBlue, white) << false;
        // What Qt's GTK theme hands over for Adwaita's dark variant: a link and a selection in one
        // mid blue, which reads on neither the face nor under the light selected text.
        QTest::newRow("dark, as from the GTK theme")
            << darkPalette(QColor(50, 50, 50), QColor(48, 140, 198), QColor(48, 140, 198),
                           QColor(240, 240, 240))
            << false;
        QTest::newRow("dark, link colour left blue")
            << darkPalette(face, QColor(Qt::blue), deepBlue, white) << false;
        QTest::newRow("dark, switched while the game is open")
            << darkPalette(face, QColor(53, 132, 228), deepBlue, white) << true;
    }
    // The main window running and paused (over each of the twelve patterns), and every dialog.
    void everyTextReads() {
        QFETCH(QPalette, palette);
        QFETCH(bool, switchedWhileOpen);
        const bool dark = palette.color(QPalette::Window).lightness() < 128;
        if (dark && !switchedWhileOpen) QApplication::setPalette(palette);

        MemoryIniStore ini;
        TMainForm w(ini, 42);
        w.game().FirstActivation = false;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        struct Dialog {
            const char* name;
            std::function<void()> open;
        };
        int newScore = 0; // a score of 0 only shows the list; a higher one is entered into it
        const Dialog dialogs[] = {
            {"TongueDlg", [&] { w.TongueBtnClick(); }},
            {"FreewareDlg", [&] { w.showFreewareDlg(); }},
            {"HintDlg", [&] { w.RulesBtnClick(); }},
            {"GiveUpDlg", [&] { w.showGiveUpDlg(); }},
            {"EndGameDlg", [&] { w.showEndGameDlg(); }},
            {"NextLevelDlg", [&] { w.showNextLevelDlg(); }},
            {"GameOverDlg", [&] { w.showGameOverDlg(); }},
            {"HighscoreDlg", [&] { w.highscoreShowModal(newScore, newScore > 0 ? 1 : 0); }},
        };
        if (switchedWhileOpen) {
            // Every dialog has been made, in the light colours, when the desktop turns dark.
            for (const Dialog& d : dialogs)
                QVERIFY2(withDialog(d.open, [](QDialog*) {}), d.name);
            QApplication::setPalette(palette);
        }
        QCOMPARE(QApplication::palette().color(QPalette::Window).lightness() < 128, dark);

        QStringList faults;
        QStringList seen;
        // The banner in the middle of a pass, where its line fills it.
        w.tamorinScroll->setScroll(false);
        w.tamorinScroll->setStep(ScrollText::Steps / 2);
        faults << unreadable(&w, QStringLiteral("running"), seen);
        w.PauseBtn->click();
        QVERIFY(w.Pausentext->isVisible());
        for (int pattern = 0; pattern < 12; ++pattern) {
            QCOMPARE(w.game().m.FBackIndex, pattern);
            faults << unreadable(w.Pausentext, QStringLiteral("paused on pattern %1").arg(pattern), seen);
            w.BackBtn->click();
        }

        // A new best score: the name box is shown over the list, its offered name selected.
        newScore = 500;
        for (const Dialog& d : dialogs) {
            const QString name = QString::fromLatin1(d.name);
            const bool up = withDialog(d.open, [&](QDialog* dlg) {
                faults << unreadable(dlg, name, seen);
                // An offered name, once typing has replaced the selection.
                for (QLineEdit* e : dlg->findChildren<QLineEdit*>()) {
                    if (!e->isVisible() || !e->hasSelectedText()) continue;
                    e->deselect();
                    faults << unreadable(e, name + QStringLiteral(" typed"), seen);
                }
            });
            QVERIFY2(up, d.name);
        }

        // The texts that have colours of their own were among those read.
        for (const char* name :
             {"running/ScoreLabel", "running/tamorinScroll", "paused on pattern 0/Pausentext",
              "paused on pattern 1/Pausentext", "FreewareDlg/progname", "FreewareDlg/LMDSimpleLabel1",
              "FreewareDlg/LMDSimpleLabel2", "FreewareDlg/Memodeu", "HintDlg/tipD", "TongueDlg/EnglishBtn",
              "GiveUpDlg/Label1", "GiveUpDlg/CancelBtn", "HighscoreDlg/Edit1", "HighscoreDlg typed/Edit1",
              "HighscoreDlg/ClearBox", "HighscoreDlg/pla1", "HighscoreDlg/sco9"})
            QVERIFY2(seen.contains(QLatin1String(name)), name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TextContrastTest)
#include "TextContrastTest.moc"
