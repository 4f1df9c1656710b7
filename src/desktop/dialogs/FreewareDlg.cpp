/*
 * Builds the info dialog once and fits it to the language each time it is activated. The
 * constructor lays out the title, the maker's address, two links, a membership text and two terms
 * texts, one German and one English. FormActivate, which the base class calls on showing and on
 * activation, places the dialog, fills in the title line and the membership text and leaves one
 * terms text visible. Those two labels are therefore empty until the first activation.
 */
#include "FreewareDlg.h"

#include "Contrast.h"
#include "Fonts.h"
#include "LinkLabel.h"
#include "MakerInfo.h"
#include "Placement.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"
#include "core/text/Texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace parzella {

TFreewareDlg::TFreewareDlg(QWidget* mainForm) : GameDialog(mainForm, 385, 473) {
    setObjectName(QStringLiteral("FreewareDlg"));
    setWindowTitle(QString::fromUtf8(text::pair(text::Id::InfoTitle).german));
    makeBevel(QRect(8, 8, 369, 417));
    makeIcon(QRect(12, 12, 37, 37));

    progname = new QLabel(this);
    progname->setObjectName(QStringLiteral("progname"));
    progname->setGeometry(52, 16, 321, 21);
    progname->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    progname->setFont(uiFont(13, true));
    // Pure red has a luminance of 0.2126, so on white its ratio is 1.05 / 0.2626, about 4.0; that
    // is below 4.5 and the red is darkened. On black it is 0.2626 / 0.05, about 5.3, and the red
    // stays as it is.
    ReadableText::keep(progname, QPalette::WindowText, QPalette::Window, QColor(Qt::red));
    makeBottomLine(QRect(52, 32, 321, 5));

    makePicture(QStringLiteral(":/dialogs/emblem.png"), QRect(12, 52, 101, 77));

    // The author block: each label takes the size of its text from its left and top.
    auto authorLabel = [this](const char* name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->move(left, top);
        // The size follows from the text in the dialog's font, which the base constructor has set
        // before any label is made.
        l->adjustSize();
        return l;
    };
    authorLabel("Label4", QStringLiteral("©"), 180, 44);
    authorLabel("Label1", QString::fromUtf8(maker::Name), 196, 44);
    authorLabel("Label2", QString::fromUtf8(maker::Street), 196, 60);
    authorLabel("Label3", QString::fromUtf8(maker::City), 196, 76);

    auto caption = [this](const char* name, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        // The right-aligned text ends at x = 190, 6 pixels before the links, which start at 196.
        l->setGeometry(120, top, 70, 13);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return l;
    };
    caption("Label13", QString::fromUtf8(text::pair(text::Id::MailCaption).german), 96);
    LMDSimpleLabel1 = new LinkLabel(QString::fromUtf8(maker::Mail),
                                    QStringLiteral("mailto:") + QString::fromUtf8(maker::Mail), this);
    LMDSimpleLabel1->setObjectName(QStringLiteral("LMDSimpleLabel1"));
    LMDSimpleLabel1->move(196, 96);
    // Only as wide as its text, so the space to its right does not react to clicks. With 15 pixels
    // from 96 it ends just above the homepage row at 112.
    LMDSimpleLabel1->resize(LMDSimpleLabel1->sizeHint().width(), 15);
    caption("Label8", QString::fromUtf8(text::pair(text::Id::HomepageCaption).german), 112);
    LMDSimpleLabel2 =
        new LinkLabel(QString::fromUtf8(maker::Homepage), QString::fromUtf8(maker::Homepage), this);
    LMDSimpleLabel2->setObjectName(QStringLiteral("LMDSimpleLabel2"));
    LMDSimpleLabel2->move(196, 112);
    LMDSimpleLabel2->resize(LMDSimpleLabel2->sizeHint().width(), 15);
    makeBottomLine(QRect(12, 128, 361, 5));

    makePicture(QStringLiteral(":/dialogs/association.png"), QRect(12, 140, 121, 69));
    memberlabel = new QLabel(this);
    memberlabel->setObjectName(QStringLiteral("memberlabel"));
    memberlabel->setGeometry(144, 144, 225, 29);
    memberlabel->setWordWrap(true);
    memberlabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto termsMemo = [this](const char* name, const char* text) {
        auto* memo = new QPlainTextEdit(QString::fromUtf8(text), this);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setGeometry(12, 216, 361, 205);
        memo->setReadOnly(true);
        memo->setTabChangesFocus(true);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        passEnterToDefault(memo);
        // Both memos fill the same rectangle, so they start hidden and FormActivate picks the one
        // to show.
        memo->hide();
        return memo;
    };
    Memodeu = termsMemo("Memodeu", text::get(text::Id::InfoTerms, true));
    Memoeng = termsMemo("Memoeng", text::get(text::Id::InfoTerms, false));
    // Each memo shows in its own language only, and is named in it.
    Memodeu->setAccessibleName(QString::fromUtf8(text::get(text::Id::InfoTermsName, true)));
    Memoeng->setAccessibleName(QString::fromUtf8(text::get(text::Id::InfoTermsName, false)));

    OKBtn = makeButton("OKBtn", QString::fromUtf8(text::pair(text::Id::Ok).german), QStringLiteral(":/dialogs/ok.png"),
                       QRect(152, 438, 77, 27), mrOk);
    OKBtn->setDefault(true);
    setActiveControl(OKBtn);
}

// May run several times per opening, so each step sets a complete state. Hiding both memos first
// means that a language changed since the last activation cannot leave the two on top of each
// other.
void TFreewareDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
    Memodeu->hide();
    Memoeng->hide();
    setWindowTitle(QString::fromUtf8(text::pair(text::Id::InfoTitle).german));
    const bool german = germanTongue();
    progname->setText(QString::fromUtf8(text::get(text::Id::InfoProgram, german)));
    memberlabel->setText(QString::fromUtf8(text::get(text::Id::InfoMember, german)));
    (german ? Memodeu : Memoeng)->show();
}

} // namespace parzella
