#include "MainForm.h"

#include "Application.h"
#include "Desktop.h"
#include "FieldAccessible.h"
#include "HaloLabel.h"
#include "PaintBox.h"
#include "ScrollText.h"
#include "WindowPlacement.h"
#include "desktop/dialogs/EndGameDlg.h"
#include "desktop/dialogs/Fonts.h"
#include "desktop/dialogs/FreewareDlg.h"
#include "desktop/dialogs/GameOverDlg.h"
#include "desktop/dialogs/GiveUpDlg.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "desktop/dialogs/HintDlg.h"
#include "core/control/Keys.h"
#include "core/control/Outline.h"
#include "core/records/IniStore.h"
#include "core/text/Texts.h"
#include "desktop/dialogs/LinkLabel.h"
#include "desktop/dialogs/NextLevelDlg.h"
#include "desktop/dialogs/Pictures.h"
#include "desktop/dialogs/TongueDlg.h"
#include "core/game/Tongue.h"
#include "desktop/view/SoundPlayer.h"
#include "desktop/view/Speaker.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

namespace parzella {

namespace {

QImage loadSheet(const QString& path, int w, int h) {
    QImage img = readPicture(path);
    if (img.isNull() || img.width() < w || img.height() < h) {
        // Without its art the field still works: plain grey squares.
        img = QImage(w, h, QImage::Format_RGB32);
        img.fill(QColor(96, 96, 96));
    }
    return img;
}

std::future<FieldPainter::Art> startPreparingArt() {
    const auto prepare = [] {
        return FieldPainter::prepareArt(loadSheet(QStringLiteral(":/art/backgrounds.png"), 720, 60),
                                        loadSheet(QStringLiteral(":/art/cells.png"), 320, 20));
    };
    try {
        return std::async(std::launch::async, prepare);
    } catch (const std::system_error&) {
        // No thread to be had: the art is made when it is needed, on this one.
        return std::async(std::launch::deferred, prepare);
    }
}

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

// In the order the hints are set: New, Pause, sound, Back, HighScore, Exit, Rules, Info, Tongue, left,
// right, horiz, vert, Blast, GiveUp.
constexpr text::Id Hints[15] = {
    text::Id::HintNew,
    text::Id::HintPause,
    text::Id::HintSound,
    text::Id::HintBackground,
    text::Id::HintHighscores,
    text::Id::HintExit,
    text::Id::HintRules,
    text::Id::HintInfo,
    text::Id::HintTongue,
    text::Id::HintTurnLeft,
    text::Id::HintTurnRight,
    text::Id::HintMirrorHorizontal,
    text::Id::HintMirrorVertical,
    text::Id::HintBomb,
    text::Id::HintHammer,
};

// What each of the fifteen buttons does, in the order of the hints, with the key that does the same:
// the names a screen reader speaks. The hints above stay as they are, for the eye.
struct ButtonName {
    text::Id name;
    bool ctrl; // the key is held with Ctrl
    const char* key;
};
const ButtonName Names[15] = {
    {text::Id::NameNew, true, "N"},
    {text::Id::NamePause, false, "P"},
    {text::Id::NameSound, false, "M"},
    {text::Id::NameBackground, false, "B"},
    {text::Id::NameHighscores, true, "H"},
    {text::Id::NameExit, true, "Q"},
    {text::Id::NameRules, false, "F1"},
    {text::Id::NameInfo, false, ""},
    {text::Id::NameTongue, false, ""},
    {text::Id::NameTurnLeft, false, "F5"},
    {text::Id::NameTurnRight, false, "F6"},
    {text::Id::NameMirrorHorizontal, false, "F7"},
    {text::Id::NameMirrorVertical, false, "F8"},
    {text::Id::NameBomb, false, "F9"},
    {text::Id::NameHammer, false, "F10"},
};

QString textOf(text::Id id) {
    return QString::fromUtf8(text::get(id));
}

// Until a language is chosen the buttons' hints read in German.
QString germanText(text::Id id) {
    return QString::fromUtf8(text::pair(id).german);
}

} // namespace

void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
}

TMainForm::TMainForm(IniStore& ini, std::uint64_t seed, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ini_(ini), random_(seed), game_(*this, random_), painter_(game_.m), effects_(game_.m, painter_) {
    // Before any control is asked for its accessible face: the window, the field and its parts.
    installGameAccessibility();
    // The field's art is read and made ready on a second thread while the controls are built.
    std::future<FieldPainter::Art> art = startPreparingArt();
    setObjectName(QStringLiteral("MainForm"));
    setFont(uiFont());
    setWindowIcon(pictureIcon(QStringLiteral(":/icons/parzella-32.png")));
    // The window manager works out the frame while the controls are built. A window that can be
    // resized gets another frame (openbox adds a grip below), so the size is fixed first: tool bar,
    // field and banner line, as the controls are laid out below.
    setFixedSize(520, 31 + 360 + 15);
    desktop::askFrameMarginsEarly(this);
    createControls();
    painter_.adopt(art.get());
    // A coarse timer may fire up to 5 % early, and every tick restarts it: the clock would run fast.
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setInterval(100);
    clock_.start();
    connect(&Timer, &QTimer::timeout, this, [this] {
        tickClock_.fired(clock_.elapsed());
        inTick_ = true;
        game_.TimerTimer();
        inTick_ = false;
        scheduleOutline();
    });
    FormCreate();
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    speaker_.reset();
}

QToolButton* TMainForm::makeButton(QWidget* parent, const QString& picture, const QString& fallback,
                                   const QRect& bounds, const QString& hint, bool flat) {
    auto* b = new QToolButton(parent);
    b->setGeometry(bounds);
    b->setAutoRaise(flat);
    b->setFocusPolicy(Qt::NoFocus);
    const QIcon icon = pictureIcon(QStringLiteral(":/buttons/%1.png").arg(picture));
    if (!icon.isNull()) {
        b->setIcon(icon);
        b->setIconSize(pictureSize(icon));
    } else {
        b->setText(fallback);
    }
    if (!hint.isEmpty()) setHint(b, hint);
    return b;
}

void TMainForm::createControls() {
    box = new PaintBox(painter_.canvas(), this);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(0, 31, 520, 360);
    connect(box, &PaintBox::pressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers mods, int x, int y) {
                const MouseButton button = b == Qt::RightButton    ? MouseButton::Right
                                           : b == Qt::MiddleButton ? MouseButton::Middle
                                                                   : MouseButton::Left;
                game_.boxMouseDown(button,
                                   KeyModifiers{mods.testFlag(Qt::ShiftModifier),
                                                mods.testFlag(Qt::ControlModifier),
                                                mods.testFlag(Qt::AltModifier)},
                                   x, y);
            });
    connect(box, &PaintBox::leftClicked, this, [this] { game_.PausentextClick(); });
    painter_.setFlush([this](const QRect& r) {
        // The first canvas is drawn inside the field's own paint, which shows it anyway.
        outline_.drawnOver(r);
        if (box->isVisible() && !box->drawingFirstCanvas()) box->repaint(r);
    });

    Pausentext = new HaloLabel(textOf(text::Id::PauseText), this);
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
    Pausentext->installEventFilter(this);

    leftBtn = makeButton(this, QStringLiteral("left"), QStringLiteral("↺"), QRect(436, 152, 33, 33),
                         germanText(text::Id::HintTurnLeft), false);
    rightBtn = makeButton(this, QStringLiteral("right"), QStringLiteral("↻"), QRect(471, 152, 34, 33),
                          germanText(text::Id::HintTurnRight), false);
    vertbtn = makeButton(this, QStringLiteral("vert"), QStringLiteral("↕"), QRect(471, 187, 34, 34),
                         germanText(text::Id::HintMirrorVertical), false);
    horizBtn = makeButton(this, QStringLiteral("horiz"), QStringLiteral("↔"), QRect(436, 187, 33, 34),
                          germanText(text::Id::HintMirrorHorizontal), false);
    BlastBtn = makeButton(this, QStringLiteral("blast"), QStringLiteral("F9"), QRect(436, 223, 33, 35),
                          germanText(text::Id::HintBomb), false);
    GiveUpBtn = makeButton(this, QStringLiteral("giveup"), QStringLiteral("F10"), QRect(471, 223, 34, 35),
                           germanText(text::Id::HintHammer), false);
    connect(leftBtn, &QToolButton::clicked, this, [this] { game_.leftBtnClick(); });
    connect(rightBtn, &QToolButton::clicked, this, [this] { game_.rightBtnClick(); });
    connect(vertbtn, &QToolButton::clicked, this, [this] { game_.vertbtnClick(); });
    connect(horizBtn, &QToolButton::clicked, this, [this] { game_.horizBtnClick(); });
    connect(BlastBtn, &QToolButton::clicked, this, [this] { game_.BlastBtnClick(); });
    connect(GiveUpBtn, &QToolButton::clicked, this, [this] { game_.GiveUpBtnClick(); });

    tamorinLabel = new LinkLabel(QStringLiteral("Zerebrix"), QStringLiteral(PARZELLA_HOMEPAGE), this);
    tamorinLabel->setGeometry(375, 326, 61, 18);
    tamorinLabel->hide();

    tamorinScroll = new ScrollText(this);
    tamorinScroll->setObjectName(QStringLiteral("tamorinScroll"));
    tamorinScroll->setGeometry(0, 391, 520, 15);
    tamorinScroll->setFont(arialFont(13, false));
    tamorinScroll->setLine(textOf(text::Id::BannerAtStart));
    tamorinScroll->setCursor(Qt::PointingHandCursor);
    connect(tamorinScroll, &ScrollText::clicked, this, &TMainForm::ZerebrixBtnClick);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 520, 31);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    NewBtn = makeButton(Panel1, QStringLiteral("new"), QStringLiteral("Neu"), QRect(4, 3, 25, 25),
                        germanText(text::Id::StartHintNew), true);
    PauseBtn = makeButton(Panel1, QStringLiteral("pause"), QStringLiteral("||"), QRect(32, 3, 25, 25),
                          germanText(text::Id::StartHintPause), true);
    ExitBtn = makeButton(Panel1, QStringLiteral("exit"), QStringLiteral("X"), QRect(152, 3, 25, 25),
                         germanText(text::Id::StartHintExit), true);
    HighScoreBtn = makeButton(Panel1, QStringLiteral("highscore"), QStringLiteral("123"),
                              QRect(116, 3, 25, 25), germanText(text::Id::StartHintHighscores), true);
    RulesBtn = makeButton(Panel1, QStringLiteral("rules"), QStringLiteral("§"), QRect(463, 3, 25, 25),
                          germanText(text::Id::StartHintRules), true);
    InfoBtn = makeButton(Panel1, QStringLiteral("info"), QStringLiteral("i"), QRect(491, 3, 25, 25),
                         germanText(text::Id::StartHintInfo), true);
    connect(NewBtn, &QToolButton::clicked, this, [this] { game_.NewBtnClick(); });
    connect(PauseBtn, &QToolButton::clicked, this, [this] { game_.PauseBtnClick(); });
    connect(ExitBtn, &QToolButton::clicked, this, &TMainForm::ExitBtnClick);
    connect(HighScoreBtn, &QToolButton::clicked, this, &TMainForm::HighScoreBtnClick);
    connect(RulesBtn, &QToolButton::clicked, this, &TMainForm::RulesBtnClick);
    connect(InfoBtn, &QToolButton::clicked, this, &TMainForm::InfoBtnClick);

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
        } else {
            soundbtn->setText(QStringLiteral("♪"));
        }
    }
    setHint(soundbtn, germanText(text::Id::StartHintSound));
    connect(soundbtn, &QToolButton::toggled, this, [this](bool on) {
        if (on && isVisible()) prepareSound();
    });

    BackBtn = makeButton(Panel1, QStringLiteral("back"), QStringLiteral("▦"), QRect(88, 3, 25, 25),
                         germanText(text::Id::StartHintBackground), true);
    TongueBtn = makeButton(Panel1, QStringLiteral("tongue"), QStringLiteral("D/E"), QRect(435, 3, 25, 25),
                           QString(), true);
    connect(BackBtn, &QToolButton::clicked, this, &TMainForm::BackBtnClick);
    connect(TongueBtn, &QToolButton::clicked, this, &TMainForm::TongueBtnClick);
}

void TMainForm::FormCreate() {
    Tongue = 1;
    game_.FirstActivation = true;
    setWindowTitle(textOf(text::Id::WindowTitle));
    setFixedSize(520, Panel1->height() + 360 + tamorinScroll->height());
    soundbtn->setChecked(ini_.ReadBool("common", "sound", true));
    landing_ = ini_.ReadBool("common", "landing", false);
    box->setMouseTracking(landing_);
    // A stored pattern outside 0..11 is brought into range; a negative one counts from the end.
    const std::int32_t back = ini_.ReadInteger("common", "back", 0);
    game_.m.FBackIndex = ((back % 12) + 12) % 12;
    game_.m.FBackOffset = 60 * game_.m.FBackIndex;
    game_.firstGameSetup();
    // Bounded so that a stored edge near the end of the integer range cannot overflow the window's
    // far edge; the stored placement moves the window into the desktop before it is shown.
    constexpr int far = 1 << 24;
    move(qBound(-far, ini_.ReadInteger("common", "left", 10), far), qBound(-far, ini_.ReadInteger("common", "top", 10), far));
    tamorinScroll->setScroll(true);
    // The field's first paint draws the new game, once the window is on the screen.
    box->setBeforeFirstPaint([this] { painter_.boxPaint(); });
    nameControls();
    ShowScore();
}

void TMainForm::nameControls() {
    const auto buttons = hintButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        const ButtonName& n = Names[i];
        buttons[i]->setAccessibleName(textOf(n.name));
        const QString key = n.ctrl ? textOf(text::Id::CtrlKey) + QString::fromLatin1(n.key) : QString::fromLatin1(n.key);
        buttons[i]->setAccessibleDescription(key.isEmpty() ? QString() : textOf(text::Id::KeyWord) + key);
    }
    Panel1->setAccessibleName(textOf(text::Id::ToolbarName));
    tamorinScroll->setAccessibleName(textOf(text::Id::BannerName));
    Pausentext->setText(textOf(text::Id::PauseText));
    // The field's own texts are made when they are asked for; a screen reader is told they changed.
    notifyFieldChanged();
}

namespace {

// A dialog is made the first time it is needed and then kept until the end, so the window appears
// without waiting for dialogs a player may never open.
template <class T, class... Args> T* made(std::unique_ptr<T>& slot, Args&&... args) {
    if (!slot) slot = std::make_unique<T>(std::forward<Args>(args)...);
    return slot.get();
}

} // namespace

void TMainForm::showAtStoredPlace(int explodePauseMs) {
    // Placed and exploded by its outer frame, which the window manager tells before the first map;
    // a window manager that does not is corrected once it has framed the window.
    const auto told = desktop::frameMarginsBeforeShow(this, 500);
    const QMargins frame = told.value_or(QMargins());
    const QRect outline = WindowPlacement::restore(this, ini_, frame);
    if (explodePauseMs >= 0 && desktop::placesWindows()) WindowPlacement::explode(outline, explodePauseMs);
    show();
    if (!told) WindowPlacement::settleFrame(this, ini_, frame, 2000);
}

void TMainForm::FormDestroy() {
    WindowPlacement::store(this, ini_);
    ini_.WriteInteger("common", "left", x());
    ini_.WriteInteger("common", "top", y());
    ini_.WriteInteger("common", "back", game_.m.FBackIndex);
    ini_.WriteBool("common", "sound", soundbtn->isChecked());
}

QList<QToolButton*> TMainForm::hintButtons() const {
    return {NewBtn,    PauseBtn, soundbtn, BackBtn,  HighScoreBtn, ExitBtn,  RulesBtn, InfoBtn,
            TongueBtn, leftBtn,  rightBtn, horizBtn, vertbtn,      BlastBtn, GiveUpBtn};
}

QList<QToolButton*> TMainForm::gameButtons() const {
    return {leftBtn, rightBtn, horizBtn, vertbtn, BlastBtn, GiveUpBtn};
}

// ---- the small commands ----

void TMainForm::InfoBtnClick() {
    setTimer(false);
    execDialog(made(FreewareDlg, this));
    ApplyLanguage();
    setTimer(true);
}

void TMainForm::HighScoreBtnClick() {
    setTimer(false);
    highscoreShowModal(game_.m.FScore, 0);
    setTimer(true);
}

void TMainForm::RulesBtnClick() {
    setTimer(false);
    execDialog(made(HintDlg, this));
    setTimer(true);
}

void TMainForm::TongueBtnClick() {
    execDialog(made(TongueDlg, this));
    ApplyLanguage();
    ShowScore();
    // The clock runs on after the language is chosen, as after every other dialog.
    setTimer(true);
}

void TMainForm::BackBtnClick() {
    game_.m.FBackIndex = (game_.m.FBackIndex + 1) % 12;
    game_.m.FBackOffset = 60 * game_.m.FBackIndex;
    boxPaint();
    repaintGameButtons();
}

void TMainForm::ZerebrixBtnClick() {
    tamorinLabel->click();
}

void TMainForm::ExitBtnClick() {
    close();
}

void TMainForm::ApplyLanguage() {
    const auto buttons = hintButtons();
    for (int i = 0; i < buttons.size(); ++i)
        setHint(buttons[i], textOf(Hints[i]));
    tamorinScroll->setLine(textOf(text::Id::Banner));
    nameControls();
}

// ---- what the game asks of the window ----

Speaker* TMainForm::speaker() {
    // A game played silent never loads SDL or reads the cues.
    if (!speaker_) {
        Speaker::Options options;
        options.restAfter = std::chrono::milliseconds(SoundRestMs);
        options.loadCues = [](SoundPlayer& player) { player.loadDefaultCues(); };
        speaker_ = std::make_unique<Speaker>(std::move(options));
    }
    return speaker_.get();
}

void TMainForm::prepareSound() {
    if (soundbtn->isChecked()) speaker()->prepare();
}

void TMainForm::PlayCue(int cue) {
    if (!soundbtn->isChecked()) return;
    speaker()->play(cue);
}

void TMainForm::drawPlace(int c, int r) {
    effects_.drawPlace(c, r);
}
void TMainForm::drawDiscard() {
    effects_.drawDiscard();
}
void TMainForm::drawReveal() {
    effects_.drawReveal();
}
void TMainForm::drawSweep() {
    effects_.drawSweep();
}

void TMainForm::boxPaint() {
    painter_.boxPaint();
    ShowScore();
    // Painting the field straight onto the screen covers the buttons lying on it. They stay where
    // they are, painted over and deaf to the mouse, until they are repainted: a click on one of them
    // (while paused) neither presses it nor reaches the field below.
    gameButtonsCovered_ = true;
    for (auto* b : gameButtons())
        b->update();
}

void TMainForm::PaintPreview() {
    painter_.PaintPreview();
    if (QAccessible::isActive())
        if (auto* field = FieldAccessible::of(box)) field->previewChanged();
}
void TMainForm::PaintTimeBar() {
    painter_.PaintTimeBar();
    if (QAccessible::isActive())
        if (auto* field = FieldAccessible::of(box)) field->timeChanged();
}

void TMainForm::notifyFieldChanged() {
    if (!QAccessible::isActive()) return;
    if (auto* field = FieldAccessible::of(box)) {
        field->descriptionChanged();
        field->previewChanged();
        field->timeChanged();
    }
}

void TMainForm::ShowScore() {
    const QString text = FieldPainter::scoreText(game_.m.FScore, game_.m.FLevel);
    ScoreLabel->setText(text);
    ScoreLabel->setAccessibleName(text);
    if (ScoreLabel->isVisible()) ScoreLabel->repaint();
    notifyFieldChanged();
}

void TMainForm::repaintWindow() {
    painter_.boxPaint();
    ShowScore();
    repaintGameButtons();
    repaint();
}

void TMainForm::repaintGameButtons() {
    gameButtonsCovered_ = false;
    for (auto* b : gameButtons())
        if (b->isVisible()) b->repaint();
}

void TMainForm::setPauseTextVisible(bool visible) {
    Pausentext->setVisible(visible);
    if (visible && Pausentext->isVisible()) Pausentext->repaint();
}

void TMainForm::hideBoardOutline() {
    outline_.hide();
}

void TMainForm::toggleLandingOutline() {
    landing_ = !landing_;
    box->setMouseTracking(landing_);
    if (landing_) {
        const QPoint at = box->mapFromGlobal(QCursor::pos());
        pointerCell_ = box->rect().contains(at) ? control::pointerCell(at.x(), at.y()) : control::Cell{};
    }
    scheduleOutline();
    ini_.WriteBool("common", "landing", landing_);
}

void TMainForm::scheduleOutline() {
    if (outlineQueued_) return;
    outlineQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            outlineQueued_ = false;
            syncOutline();
        },
        Qt::QueuedConnection);
}

void TMainForm::syncOutline() {
    const auto at = control::outlineCell(game_.m.FState, game_.target, QApplication::activeModalWidget() != nullptr,
                                         landing_, pointerCell_);
    if (QAccessible::isActive())
        if (auto* field = FieldAccessible::of(box)) field->descriptionChanged(); // the target cell
    if (!at) {
        outline_.hide();
        return;
    }
    outline_.show(game_.m.FPiece, at->c, at->r, game_.fits(at->c, at->r));
}

void TMainForm::setTimer(bool on) {
    if (!on) {
        Timer.stop();
        return;
    }
    // The tick switches the timer off and on around its work; the reckoning keeps the ticks on their
    // 100 ms steps (control/Clock.h).
    Timer.start(tickClock_.start(clock_.elapsed(), inTick_));
}

int TMainForm::execDialog(QDialog* dialog) {
    outline_.hide();
    const int result = dialog->exec();
    scheduleOutline();
    return result;
}

int TMainForm::showGiveUpDlg() {
    return execDialog(made(GiveUpDlg, this));
}
int TMainForm::showEndGameDlg() {
    return execDialog(made(EndGameDlg, this));
}
void TMainForm::showNextLevelDlg() {
    execDialog(made(NextLevelDlg, this));
}
void TMainForm::showGameOverDlg() {
    execDialog(made(GameOverDlg, this));
}
void TMainForm::showFreewareDlg() {
    execDialog(made(FreewareDlg, this));
    // The greeting is gone and play can begin: the sound side readies itself meanwhile. (While the
    // greeting is up the game keeps to the memory of a silent start.) A greeting closed by SIGTERM
    // ends the game instead: readying sound then would only hold up the exit.
    if (!Application::terminating()) prepareSound();
}
void TMainForm::highscoreShowModal(int score, int mode) {
    // A refused write of the list (or any other failure in it) ends only the dialog's own OK: it is
    // reported, and the command that showed the list (a game over, a new game, quitting) goes on.
    outline_.hide();
    scheduleOutline();
    try {
        made(HighscoreDlg, this, ini_)->ShowModal(score, mode);
    } catch (const std::exception& e) {
        Application::showError(e);
    } catch (...) {
        Application::showUnknownError();
    }
}

// ---- window events ----

namespace {

control::Key gameKey(int key) {
    using control::Key;
    switch (key) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_P: return Key::P;
    case Qt::Key_M: return Key::M;
    case Qt::Key_B: return Key::B;
    case Qt::Key_G: return Key::G;
    case Qt::Key_N: return Key::N;
    case Qt::Key_H: return Key::H;
    case Qt::Key_Q: return Key::Q;
    case Qt::Key_F1: return Key::F1;
    case Qt::Key_F5: return Key::F5;
    case Qt::Key_F6: return Key::F6;
    case Qt::Key_F7: return Key::F7;
    case Qt::Key_F8: return Key::F8;
    case Qt::Key_F9: return Key::F9;
    case Qt::Key_F10: return Key::F10;
    default: return Key::Other;
    }
}

} // namespace

void TMainForm::keyPress(const QKeyEvent* e) {
    const control::KeyPress press{gameKey(e->key()), e->modifiers().testFlag(Qt::ControlModifier),
                                  e->modifiers().testFlag(Qt::AltModifier),
                                  e->modifiers().testFlag(Qt::MetaModifier), e->isAutoRepeat()};
    const control::KeyAction action = control::actionFor(press, QApplication::activeModalWidget() != nullptr);
    using control::Command;
    switch (action.command) {
    case Command::None: break;
    case Command::TargetLeft: game_.moveTarget(-1, 0); break;
    case Command::TargetRight: game_.moveTarget(1, 0); break;
    case Command::TargetUp: game_.moveTarget(0, -1); break;
    case Command::TargetDown: game_.moveTarget(0, 1); break;
    case Command::Drop: game_.dropAtTarget(); break;
    case Command::Pause:
        if (game_.m.FState == gsPaused)
            game_.PausentextClick();
        else
            PauseBtn->click();
        break;
    case Command::Sound: soundbtn->click(); break;
    case Command::Background: BackBtn->click(); break;
    case Command::Outline: toggleLandingOutline(); break;
    case Command::Rules: RulesBtn->click(); break;
    case Command::NewGame: NewBtn->click(); break;
    case Command::Highscores: HighScoreBtn->click(); break;
    case Command::Quit: ExitBtn->click(); break;
    case Command::FunctionKey: game_.FormKeyDown(action.functionKey); break;
    }
}

bool TMainForm::isCoveredGameButtonEvent(QObject* watched, QEvent* e) const {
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
    for (auto* b : {leftBtn, rightBtn, horizBtn, vertbtn, BlastBtn, GiveUpBtn})
        if (watched == b) return true;
    return false;
}

void TMainForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (game_.FirstActivation && !firstActivationQueued_) {
                firstActivationQueued_ = true;
                // Greet the player once the window is up, outside the activation event itself.
                QTimer::singleShot(0, this, [this] { game_.FormActivate(); });
            }
        } else if (QApplication::activeWindow() != nullptr) {
            // One of the game's own dialogs took the focus; another program taking it stops nothing.
            Timer.stop();
        }
    }
    QWidget::changeEvent(e);
}

void TMainForm::closeEvent(QCloseEvent* e) {
    if (game_.FormCloseQuery())
        e->accept();
    else
        e->ignore();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    if (gameButtonsCovered_ && isCoveredGameButtonEvent(watched, e)) return true;
    switch (e->type()) {
    case QEvent::KeyPress: {
        // The window sees the function keys first, whatever has the focus in it. The key is never
        // consumed, so the system's own keys keep working.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this) target = this;
        if (watched == target && QApplication::activeWindow() == this) {
            keyPress(static_cast<QKeyEvent*>(e));
            scheduleOutline();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) scheduleOutline();
        break;
    case QEvent::MouseMove:
        if (watched == box && landing_) {
            // The cell a press here would land on, also on fractionally scaled screens.
            const QPoint p = box->fieldPixel(static_cast<QMouseEvent*>(e));
            const control::Cell cell = control::pointerCell(p.x(), p.y());
            if (cell != pointerCell_) {
                pointerCell_ = cell;
                scheduleOutline();
            }
        }
        break;
    case QEvent::Leave:
        if (watched == box) {
            pointerCell_ = {};
            scheduleOutline();
        }
        break;
    case QEvent::Show:
        // A dialog of the game's own taking the focus stops the clock and takes the outline away.
        if (auto* dlg = qobject_cast<QDialog*>(watched); dlg && dlg->parentWidget() == this) {
            Timer.stop();
            outline_.hide();
        }
        break;
    case QEvent::Hide:
        if (auto* dlg = qobject_cast<QDialog*>(watched); dlg && dlg->parentWidget() == this)
            scheduleOutline();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Pausentext && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            game_.PausentextClick();
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) scheduleOutline();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace parzella
