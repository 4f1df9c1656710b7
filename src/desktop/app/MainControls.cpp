#include "MainControls.h"

#include "HaloLabel.h"
#include "PaintBox.h"
#include "ScrollText.h"
#include "core/text/ControlTexts.h"
#include "core/text/Texts.h"
#include "desktop/dialogs/Fonts.h"
#include "desktop/dialogs/LinkLabel.h"
#include "desktop/dialogs/Pictures.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace parzella {

namespace {

// The sound switch shows its loudspeaker at the right with a margin of 3 pixels, not centred.
class SoundButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (icon().isNull()) {
            QToolButton::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        opt.icon = QIcon();
        opt.text.clear();
        p.drawComplexControl(QStyle::CC_ToolButton, opt);
        const QSize size = iconSize();
        const QPixmap picture = icon().pixmap(size, devicePixelRatio(),
                                              isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        p.drawPixmap(width() - 3 - size.width(), (height() - size.height()) / 2, picture);
    }
};

QToolButton* makeButton(QWidget* parent, const char* picture, const QRect& bounds, bool flat) {
    auto* b = new QToolButton(parent);
    b->setGeometry(bounds);
    b->setAutoRaise(flat);
    b->setFocusPolicy(Qt::NoFocus);
    const QIcon icon = pictureIcon(QStringLiteral(":/buttons/%1.png").arg(QLatin1String(picture)));
    if (!icon.isNull()) {
        b->setIcon(icon);
        b->setIconSize(pictureSize(icon));
    }
    return b;
}

// A button with its picture (:/buttons/<picture>.png) and its place.
struct Placed {
    QToolButton* MainControls::*button;
    const char* picture;
    QRect bounds;
};

// The six buttons on the field, beside and below the preview.
const Placed FieldButtons[] = {
    {&MainControls::leftBtn, "left", {436, 152, 33, 33}},   {&MainControls::rightBtn, "right", {471, 152, 34, 33}},
    {&MainControls::vertbtn, "vert", {471, 187, 34, 34}},   {&MainControls::horizBtn, "horiz", {436, 187, 33, 34}},
    {&MainControls::BlastBtn, "blast", {436, 223, 33, 35}}, {&MainControls::GiveUpBtn, "giveup", {471, 223, 34, 35}},
};

// The toolbar's flat buttons, in the order they are made: before the score line and the sound
// switch, and after them.
const Placed ToolbarButtons[] = {
    {&MainControls::NewBtn, "new", {4, 3, 25, 25}},           {&MainControls::PauseBtn, "pause", {32, 3, 25, 25}},
    {&MainControls::ExitBtn, "exit", {152, 3, 25, 25}},       {&MainControls::HighScoreBtn, "highscore", {116, 3, 25, 25}},
    {&MainControls::RulesBtn, "rules", {463, 3, 25, 25}},     {&MainControls::InfoBtn, "info", {491, 3, 25, 25}},
};
const Placed LateToolbarButtons[] = {
    {&MainControls::BackBtn, "back", {88, 3, 25, 25}},
    {&MainControls::TongueBtn, "tongue", {435, 3, 25, 25}},
};

} // namespace

void MainControls::build(QWidget* window, const QImage& canvas) {
    window_ = window;
    box = new PaintBox(canvas, window);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(0, 31, 520, 360);

    Pausentext = new HaloLabel(QString::fromUtf8(text::get(text::Id::PauseText)), window);
    Pausentext->setObjectName(QStringLiteral("Pausentext"));
    Pausentext->setGeometry(140, 162, 209, 77);
    Pausentext->setAlignment(Qt::AlignCenter);
    Pausentext->setWordWrap(true);
    Pausentext->setAttribute(Qt::WA_TranslucentBackground);
    Pausentext->setFont(arialFont(19, true));
    {
        // White over the hidden board's pattern, with a dark rim where the pattern is light.
        QPalette white = Pausentext->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        Pausentext->setPalette(white);
    }
    Pausentext->hide();

    for (const Placed& p : FieldButtons)
        this->*p.button = makeButton(window, p.picture, p.bounds, false);

    tamorinScroll = new ScrollText(window);
    tamorinScroll->setObjectName(QStringLiteral("tamorinScroll"));
    tamorinScroll->setGeometry(0, 391, 520, 15);
    tamorinScroll->setFont(arialFont(13, false));
    tamorinScroll->setLine(QString::fromUtf8(text::get(text::Id::BannerAtStart)));
    tamorinScroll->setCursor(Qt::PointingHandCursor);

    Panel1 = new QFrame(window);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 520, 31);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    for (const Placed& p : ToolbarButtons)
        this->*p.button = makeButton(Panel1, p.picture, p.bounds, true);

    ScoreLabel = new QLabel(Panel1);
    ScoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
    ScoreLabel->setGeometry(188, 10, 201, 13);
    ScoreLabel->setFont(uiFont(11, true));

    soundbtn = new SoundButton(Panel1);
    soundbtn->setGeometry(60, 3, 25, 25);
    soundbtn->setAutoRaise(true);
    soundbtn->setCheckable(true);
    soundbtn->setFocusPolicy(Qt::NoFocus);
    {
        // One picture holds the loudspeaker and its greyed form side by side.
        const QPixmap both = QPixmap::fromImage(readPicture(QStringLiteral(":/buttons/sound.png")));
        if (!both.isNull()) {
            const qreal dpr = both.devicePixelRatio();
            const int half = static_cast<int>(both.width() / 2);
            QIcon icon;
            icon.addPixmap(both.copy(0, 0, half, both.height()), QIcon::Normal);
            icon.addPixmap(both.copy(half, 0, half, both.height()), QIcon::Disabled);
            soundbtn->setIcon(icon);
            soundbtn->setIconSize(QSize(static_cast<int>(half / dpr), static_cast<int>(both.height() / dpr)));
        }
    }

    for (const Placed& p : LateToolbarButtons)
        this->*p.button = makeButton(Panel1, p.picture, p.bounds, true);

    showFaces();
}

LinkLabel* MainControls::homepageLink() {
    if (!tamorinLabel) {
        tamorinLabel = new LinkLabel(QStringLiteral("Zerebrix"), QStringLiteral(PARZELLA_HOMEPAGE), window_);
        tamorinLabel->setGeometry(375, 326, 61, 18);
        tamorinLabel->hide();
    }
    return tamorinLabel;
}

void MainControls::showFaces() {
    const auto buttons = hintButtons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->icon().isNull()) buttons[i]->setText(QString::fromUtf8(text::get(text::faceOf(i))));
}

QList<QToolButton*> MainControls::hintButtons() const {
    return {NewBtn,    PauseBtn, soundbtn, BackBtn,  HighScoreBtn, ExitBtn,  RulesBtn, InfoBtn,
            TongueBtn, leftBtn,  rightBtn, horizBtn, vertbtn,      BlastBtn, GiveUpBtn};
}

QList<QToolButton*> MainControls::gameButtons() const {
    return {leftBtn, rightBtn, horizBtn, vertbtn, BlastBtn, GiveUpBtn};
}

void MainControls::coverGameButtons() {
    gameButtonsCovered_ = true;
    for (auto* b : gameButtons())
        b->update();
}

void MainControls::uncoverGameButtons() {
    gameButtonsCovered_ = false;
    for (auto* b : gameButtons())
        if (b->isVisible()) b->repaint();
}

bool MainControls::swallowedWhileCovered(const QObject* watched, const QEvent* e) const {
    if (!gameButtonsCovered_) return false;
    switch (e->type()) {
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        break;
    default:
        return false;
    }
    for (const QToolButton* b : gameButtons())
        if (watched == b) return true;
    return false;
}

} // namespace parzella
