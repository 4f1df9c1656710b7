#include "MessageDlg.h"

#include "Fonts.h"
#include "Placement.h"
#include "game/Tongue.h"

#include <QLabel>
#include <QPushButton>

namespace parzella {

TMessageDlg::TMessageDlg(QWidget* mainForm, const QRect& labelBounds, bool bold, bool wrap, Texts message)
    : GameDialog(mainForm, 261, 103), message_(message) {
    setWindowTitle(QStringLiteral("Parzella"));
    makeBevel(QRect(8, 8, 245, 49));
    makeIcon(QRect(16, 16, 32, 32));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(labelBounds);
    Label1->setFont(uiFont(11, bold));
    Label1->setWordWrap(wrap);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TMessageDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
    const bool german = germanTongue();
    Label1->setText(QString::fromUtf8(german ? message_.german : message_.english));
    if (!Label1->wordWrap())
        Label1->adjustSize(); // a one-line message takes the size of its text
    if (ok_.german)
        OKBtn->setText(QString::fromUtf8(german ? ok_.german : ok_.english));
    if (CancelBtn && cancel_.german)
        CancelBtn->setText(QString::fromUtf8(german ? cancel_.german : cancel_.english));
}

} // namespace parzella
