/*
 * Shows a fixed-size information window with the program's name, author details, two links and the
 * terms of use. The constructor creates every widget once at fixed pixel positions, including a
 * German and an English terms box, but leaves the name and membership labels without text.
 * FormActivate fills those labels and shows the terms box for the current tongue, so it has to run
 * before the window is complete.
 */
#include "FreewareDlg.h"

#include "Fonts.h"
#include "LinkLabel.h"
#include "Placement.h"
#include "dialogs/InfoTexts.h"
#include "game/Frontend.h"
#include "game/Tongue.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace parzella {

namespace {
// With left alignment only the position in bounds lasts, as the size then follows the text.
// Right-aligned captions keep the whole rectangle, because their text must end at its right edge:
// 120 + 70 = 190, six pixels before the values that start at 196.
QLabel* smallLabel(QWidget* parent, const QString& text, const QRect& bounds, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(bounds);
    l->setAlignment(align | Qt::AlignTop);
    if (align == Qt::AlignLeft)
        l->adjustSize(); // a label of the author block takes the size of its text
    return l;
}

// Every box gets the same rectangle, so two of them lie on top of each other and the caller must
// hide one. The parent owns the box and deletes it.
QPlainTextEdit* termsMemo(QWidget* parent, const char* name, const char* text) {
    auto* memo = new QPlainTextEdit(QString::fromUtf8(text).trimmed(), parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setGeometry(12, 216, 361, 203);
    memo->setReadOnly(true);
    memo->setFont(uiFont());
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return memo;
}
} // namespace

TFreewareDlg::TFreewareDlg(QWidget* mainForm) : GameDialog(mainForm, 385, 473) {
    setObjectName(QStringLiteral("FreewareDlg"));
    makeBevel(QRect(8, 8, 369, 417));
    makeIcon(QRect(12, 12, 37, 37));

    progname = new QLabel(this);
    progname->setObjectName(QStringLiteral("progname"));
    progname->setGeometry(52, 16, 321, 21);
    progname->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    progname->setFont(uiFont(13, true));
    progname->setStyleSheet(QStringLiteral("color: red;"));
    makeBevel(QRect(52, 32, 321, 5), true);

    auto* emblem = new QLabel(this);
    emblem->setGeometry(12, 52, 101, 77);
    emblem->setPixmap(QPixmap(QStringLiteral(":/dialogs/emblem.png")));

    smallLabel(this, QStringLiteral("©"), QRect(180, 44, 9, 13));
    smallLabel(this, QString::fromUtf8(info::AuthorName), QRect(196, 44, 58, 13));
    smallLabel(this, QString::fromUtf8(info::AuthorStreet), QRect(196, 60, 105, 13));
    smallLabel(this, QString::fromUtf8(info::AuthorCity), QRect(196, 76, 62, 13));

    smallLabel(this, QStringLiteral("E-Mail:"), QRect(120, 96, 70, 13), Qt::AlignRight);
    // The shown text is the bare address; only the link target carries the mailto: scheme.
    LMDSimpleLabel1 = new LinkLabel(QString::fromUtf8(info::Mail),
                                    QStringLiteral("mailto:") + QString::fromUtf8(info::Mail), this);
    LMDSimpleLabel1->setObjectName(QStringLiteral("LMDSimpleLabel1"));
    LMDSimpleLabel1->move(196, 96);
    LMDSimpleLabel1->adjustSize();
    smallLabel(this, QStringLiteral("Homepage:"), QRect(120, 112, 70, 13), Qt::AlignRight);
    LMDSimpleLabel2 = new LinkLabel(QString::fromUtf8(info::Homepage), QString::fromUtf8(info::Homepage), this);
    LMDSimpleLabel2->setObjectName(QStringLiteral("LMDSimpleLabel2"));
    LMDSimpleLabel2->move(196, 112);
    LMDSimpleLabel2->adjustSize();
    makeBevel(QRect(12, 128, 361, 5), true);

    auto* association = new QLabel(this);
    association->setGeometry(12, 140, 121, 69);
    association->setPixmap(QPixmap(QStringLiteral(":/dialogs/association.png")));
    memberlabel = new QLabel(this);
    memberlabel->setObjectName(QStringLiteral("memberlabel"));
    memberlabel->setGeometry(144, 144, 225, 29);
    memberlabel->setWordWrap(true);
    memberlabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Memodeu = termsMemo(this, "Memodeu", info::TermsGerman);
    Memoeng = termsMemo(this, "Memoeng", info::TermsEnglish);

    OKBtn = makeButton(QStringLiteral("OK"), QStringLiteral(":/dialogs/ok.png"), QRect(152, 438, 77, 27), mrOk);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Enter confirms at once, and the focus starts here rather than in one of the text boxes.
    OKBtn->setDefault(true);
    OKBtn->setFocus();
}

void TFreewareDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
    // Both boxes are hidden first, so that after a change of tongue the one shown by an earlier
    // call does not stay visible beside the new one.
    Memodeu->hide();
    Memoeng->hide();
    setWindowTitle(QStringLiteral("Tamorin - Freeware-Info"));
    const bool german = germanTongue();
    progname->setText(german ? QStringLiteral("Parzella V2.4 - ein Denkspiel") : QStringLiteral("Parzella V2.4 - a puzzle game"));
    memberlabel->setText(german ? QStringLiteral("Mitglied im Freundeskreis freier Spieleautoren")
                                : QStringLiteral("Member of the circle of free game authors"));
    (german ? Memodeu : Memoeng)->show();
}

} // namespace parzella
