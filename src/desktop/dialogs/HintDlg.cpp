#include "HintDlg.h"

#include "Fonts.h"
#include "Placement.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace parzella {

namespace {

const char* const rulesGerman = //
    "Parzella – die Spielregeln\n"
    "\n"
    "Lege die verwinkelten Figuren auf das Spielfeld und versuche, in der begrenzten Zeit alle "
    "Felder zu bedecken. Was offen bleibt, ist für die nächste Stufe verloren.\n"
    "\n"
    "Das Spielfeld ist ein Rechteck aus 20 mal 15 quadratischen Feldern. Nacheinander werden Dir "
    "Figuren angeboten; jede besteht aus höchstens 9 quadratischen Steinen und nimmt höchstens 3 mal 3 "
    "Felder ein. Lege sie in der vorgegebenen Zeit so, dass das Spielfeld möglichst vollständig bedeckt "
    "wird.\n"
    "\n"
    "Ist die Zeit abgelaufen, werden alle unbedeckten Felder entfernt, die gelegten Steine werden "
    "abgeräumt, und eine neue Stufe beginnt. So wird die zu bedeckende Fläche von Stufe zu Stufe "
    "kleiner und löchriger und die Zeit kürzer. Jeder gelegte Stein erhöht Deine Punktzahl.\n"
    "\n"
    "Die aktuelle Figur siehst Du rechts neben dem Spielfeld. Mit den Knöpfen daneben kannst Du "
    "sie drehen und spiegeln: eine Vierteldrehung im Uhrzeigersinn auch mit F6 oder der rechten "
    "Maustaste, gegen den Uhrzeigersinn mit F5 oder der rechten Maustaste und Alt, eine Spiegelung an "
    "der senkrechten Achse mit F7 oder der rechten Maustaste und Strg, an der waagerechten Achse mit "
    "F8 oder der rechten Maustaste und Alt und Strg.\n"
    "\n"
    "Eine Figur, die sich nicht legen lässt, kannst Du mit dem Bombenknopf oder F9 gegen einen "
    "Abzug von Punkten beseitigen. Der Hammerknopf oder F10 beendet die laufende Stufe und beginnt die "
    "nächste – für den Fall, dass nur noch wenig Platz frei ist und das Beseitigen zu viele Punkte "
    "kosten würde.\n"
    "\n"
    "Ein Klick mit der linken Maustaste auf ein Feld legt die Figur. Das rote Rechteck in der "
    "Mitte der Figur markiert das Einsetzfeld: Die gelegte Figur liegt zum angeklickten Feld so, "
    "wie sie im Vorschaufeld zum mittleren Feld liegt.\n"
    "\n"
    "Der schrumpfende Zeitbalken über dem Spielfeld zeigt die verbleibende Zeit; dabei wechselt er "
    "von Grün nach Rot.\n"
    "\n"
    "Das Spiel endet, wenn sich keine Figur mehr legen lässt. Ziel ist es, das Ende so lange wie "
    "möglich hinauszuzögern und dabei möglichst viele Punkte zu sammeln.\n"
    "\n"
    "Ein Tipp: Wer die Fläche möglichst kompakt bedeckt, hat es in der nächsten Stufe leichter.\n"
    "\n"
    "Alle weiteren Funktionen erreichst Du über die Werkzeugleiste.";

const char* const rulesEnglish = //
    "Parzella – the rules\n"
    "\n"
    "Lay the angular pieces on the board and try to cover every field within the limited time. "
    "Whatever stays open is lost for the next level.\n"
    "\n"
    "The board is a rectangle of 20 by 15 square fields. One after another you are offered pieces of "
    "at most 9 square stones, covering at most 3 by 3 fields. Lay them within the given time so that "
    "the board is covered as completely as possible.\n"
    "\n"
    "When the time is up, every uncovered field is removed, the laid stones are taken away and a new "
    "level begins. So from level to level the area to cover gets smaller and more full of holes, and "
    "the time shorter. Every stone you lay adds to your points.\n"
    "\n"
    "The current piece is shown to the right of the board. The buttons beside it turn and flip it: a "
    "quarter turn clockwise also with F6 or the right mouse button, anticlockwise with F5 or the right "
    "mouse button and Alt, a mirror image about the vertical axis with F7 or the right mouse button and "
    "Ctrl, about the horizontal axis with F8 or the right mouse button and Alt and Ctrl.\n"
    "\n"
    "A piece that cannot be laid can be eliminated with the bomb button or F9, at a cost in points. "
    "The hammer button or F10 ends the current level and starts the next – for when little space is "
    "left and eliminating would cost too many points.\n"
    "\n"
    "A left click on a field of the board lays the piece. The red rectangle in the middle of the piece "
    "marks the insertion field: the laid piece lies relative to the clicked field as it lies relative "
    "to the middle field of the preview square.\n"
    "\n"
    "The shrinking time bar above the board shows the time left; it turns from green to red.\n"
    "\n"
    "The game ends when no piece can be laid any more. The aim is to put the end off as long as "
    "possible and to collect as many points as possible.\n"
    "\n"
    "A tip: covering the area as compactly as possible makes the next level easier.\n"
    "\n"
    "All other functions are reached through the toolbar.";

} // namespace

THintDlg::THintDlg(QWidget* mainForm) : GameDialog(mainForm, 446, 327) {
    setObjectName(QStringLiteral("HintDlg"));
    setWindowTitle(QStringLiteral("Parzella"));
    setFont(uiFont(11, true)); // the OK button shows the dialog's bold font; the texts are regular
    makeBevel(QRect(8, 8, 433, 273));
    makeIcon(QRect(8, 288, 32, 32));
    OKBtn = makeButton("OKBtn", QStringLiteral("OK"), QStringLiteral(":/dialogs/ok.png"),
                       QRect(192, 292, 77, 27), mrOk);
    OKBtn->setDefault(true);

    auto makeMemo = [this](const char* name, const char* text) {
        auto* memo = new QPlainTextEdit(QString::fromUtf8(text), this);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setGeometry(16, 16, 417, 257);
        memo->setFont(uiFont(11, false));
        memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setTabChangesFocus(true);
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, QColor(206, 206, 232));
        p.setColor(QPalette::Text, Qt::black);
        memo->setPalette(p);
        passEnterToDefault(memo); // Enter presses OK even inside the text
        return memo;
    };
    tipD = makeMemo("tipD", rulesGerman);
    TipE = makeMemo("TipE", rulesEnglish);
    // Each memo shows in its own language only, and is named in it.
    tipD->setAccessibleName(QStringLiteral("Spielregeln"));
    TipE->setAccessibleName(QStringLiteral("Rules"));
    setTabOrder(OKBtn, tipD);
    setTabOrder(tipD, TipE);
    setActiveControl(OKBtn);
}

void THintDlg::FormActivate() {
    const bool german = germanTongue();
    tipD->setVisible(german);
    TipE->setVisible(!german);
}

void THintDlg::showEvent(QShowEvent* e) {
    if (!shownBefore_ && !e->spontaneous()) {
        shownBefore_ = true;
        centreOnScreen(this, mainForm());
    }
    GameDialog::showEvent(e);
}

} // namespace parzella
