#include "MainForm.h"

#include "Application.h"
#include "ControlNames.h"
#include "Desktop.h"
#include "FieldAccessible.h"
#include "FieldArt.h"
#include "GameKeys.h"
#include "PaintBox.h"
#include "ScrollText.h"
#include "StartMarks.h"
#include "WindowPlacement.h"
#include "core/game/Tongue.h"
#include "core/records/IniStore.h"
#include "core/text/Texts.h"
#include "desktop/dialogs/Fonts.h"
#include "desktop/dialogs/LinkLabel.h"
#include "desktop/dialogs/Pictures.h"
#include "desktop/view/SoundPlayer.h"
#include "desktop/view/Speaker.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <future>

namespace parzella {

namespace {

QString textOf(text::Id id) {
    return QString::fromUtf8(text::get(id));
}

} // namespace

TMainForm::TMainForm(IniStore& ini, std::uint64_t seed, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ini_(ini), random_(seed), game_(*this, random_), painter_(game_.m), effects_(game_.m, painter_) {
    // Before any control is asked for its accessible face: the window, the field and its parts.
    installGameAccessibility();
    // The field's art is read and made ready on a second thread while the controls are built.
    std::future<FieldPainter::Art> art = startPreparingFieldArt();
    setObjectName(QStringLiteral("MainForm"));
    setFont(uiFont());
    setWindowIcon(pictureIcon(QStringLiteral(":/icons/parzella-32.png")));
    // The window manager works out the frame while the controls are built. A window that can be
    // resized gets another frame (openbox adds a grip below), so the size is fixed first: tool bar,
    // field and banner line, as MainControls lays them out.
    setFixedSize(520, 31 + 360 + 15);
    desktop::askFrameMarginsEarly(this);
    startMark("window made on the server, frame asked for");
    build(this, painter_.canvas());
    startMark("controls built");
    showStartHints(*this);
    wireControls();
    painter_.adopt(art.get());
    startMark("field art taken");
    // A coarse timer may fire up to 5 % early, and every tick restarts it: the clock would run fast.
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setInterval(100);
    clock_.start();
    connect(&Timer, &QTimer::timeout, this, [this] {
        tickClock_.fired(clock_.elapsed());
        inTick_ = true;
        game_.TimerTimer();
        inTick_ = false;
        outline_.schedule();
    });
    FormCreate();
    qApp->installEventFilter(this);
    startMark("window set up");
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    speaker_.reset();
}

void TMainForm::FormCreate() {
    Tongue = 1;
    game_.FirstActivation = true;
    setWindowTitle(textOf(text::Id::WindowTitle));
    setFixedSize(520, Panel1->height() + 360 + tamorinScroll->height());
    soundbtn->setChecked(ini_.ReadBool("common", "sound", true));
    outline_.start(box);
    game_.setBackground(ini_.ReadInteger("common", "back", 0));
    game_.firstGameSetup();
    // Bounded so that a stored edge near the end of the integer range cannot overflow the window's
    // far edge; the stored placement moves the window into the desktop before it is shown.
    constexpr int far = 1 << 24;
    move(qBound(-far, ini_.ReadInteger("common", "left", 10), far), qBound(-far, ini_.ReadInteger("common", "top", 10), far));
    tamorinScroll->setScroll(true);
    // The field's first paint draws the new game, once the window is on the screen.
    box->setBeforeFirstPaint([this] { painter_.boxPaint(); });
    showTexts();
    ShowScore();
}

void TMainForm::wireControls() {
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
    Pausentext->installEventFilter(this);

    connect(leftBtn, &QToolButton::clicked, this, [this] { game_.leftBtnClick(); });
    connect(rightBtn, &QToolButton::clicked, this, [this] { game_.rightBtnClick(); });
    connect(vertbtn, &QToolButton::clicked, this, [this] { game_.vertbtnClick(); });
    connect(horizBtn, &QToolButton::clicked, this, [this] { game_.horizBtnClick(); });
    connect(BlastBtn, &QToolButton::clicked, this, [this] { game_.BlastBtnClick(); });
    connect(GiveUpBtn, &QToolButton::clicked, this, [this] { game_.GiveUpBtnClick(); });
    connect(tamorinScroll, &ScrollText::clicked, this, &TMainForm::ZerebrixBtnClick);
    connect(NewBtn, &QToolButton::clicked, this, [this] { game_.NewBtnClick(); });
    connect(PauseBtn, &QToolButton::clicked, this, [this] { game_.PauseBtnClick(); });
    connect(ExitBtn, &QToolButton::clicked, this, &TMainForm::ExitBtnClick);
    connect(HighScoreBtn, &QToolButton::clicked, this, &TMainForm::HighScoreBtnClick);
    connect(RulesBtn, &QToolButton::clicked, this, &TMainForm::RulesBtnClick);
    connect(InfoBtn, &QToolButton::clicked, this, &TMainForm::InfoBtnClick);
    connect(soundbtn, &QToolButton::toggled, this, [this](bool on) {
        if (on && isVisible()) prepareSound();
    });
    connect(BackBtn, &QToolButton::clicked, this, &TMainForm::BackBtnClick);
    connect(TongueBtn, &QToolButton::clicked, this, &TMainForm::TongueBtnClick);
}

void TMainForm::runControl(control::Control c) {
    using control::Control;
    switch (c) {
    case Control::New: NewBtn->click(); break;
    case Control::Pause: PauseBtn->click(); break;
    case Control::Sound: soundbtn->click(); break;
    case Control::Back: BackBtn->click(); break;
    case Control::Highscore: HighScoreBtn->click(); break;
    case Control::Quit: ExitBtn->click(); break;
    case Control::Tongue: TongueBtn->click(); break;
    case Control::Rules: RulesBtn->click(); break;
    case Control::Info: InfoBtn->click(); break;
    case Control::Left: leftBtn->click(); break;
    case Control::Right: rightBtn->click(); break;
    case Control::Horiz: horizBtn->click(); break;
    case Control::Vert: vertbtn->click(); break;
    case Control::Blast: BlastBtn->click(); break;
    case Control::GiveUp: GiveUpBtn->click(); break;
    case Control::PauseText: game_.PausentextClick(); break;
    case Control::Landing: toggleLandingOutline(); break;
    }
}

void TMainForm::showTexts() {
    nameControls(*this);
    Pausentext->setText(textOf(text::Id::PauseText));
    showFaces();
    // The field's own texts are made when they are asked for; a screen reader is told they changed.
    notifyFieldChanged();
}

void TMainForm::showAtStoredPlace(int explodePauseMs) {
    // Placed and exploded by its outer frame, which the window manager tells before the first map;
    // a window manager that does not is corrected once it has framed the window.
    const auto told = desktop::frameMarginsBeforeShow(this, 500);
    startMark("frame told");
    const QMargins frame = told.value_or(QMargins());
    const QRect outline = WindowPlacement::restore(this, ini_, frame);
    if (explodePauseMs >= 0 && desktop::placesWindows()) WindowPlacement::explode(outline, explodePauseMs);
    startMark("opening effect drawn");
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

// ---- the small commands ----

void TMainForm::InfoBtnClick() {
    setTimer(false);
    dialogs_.showFreeware();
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
    dialogs_.showRules();
    setTimer(true);
}

void TMainForm::TongueBtnClick() {
    dialogs_.showTongue();
    ApplyLanguage();
    ShowScore();
    // The clock runs on after the language is chosen, as after every other dialog.
    setTimer(true);
}

void TMainForm::BackBtnClick() {
    game_.nextBackground();
    boxPaint();
    repaintGameButtons();
}

void TMainForm::ZerebrixBtnClick() {
    homepageLink()->click();
}

void TMainForm::ExitBtnClick() {
    close();
}

void TMainForm::ApplyLanguage() {
    showHints(*this);
    tamorinScroll->setLine(textOf(text::Id::Banner));
    showTexts();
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
    coverGameButtons();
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
    uncoverGameButtons();
}

void TMainForm::setPauseTextVisible(bool visible) {
    Pausentext->setVisible(visible);
    if (visible && Pausentext->isVisible()) Pausentext->repaint();
}

void TMainForm::hideBoardOutline() {
    outline_.hide();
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

int TMainForm::showGiveUpDlg() {
    return dialogs_.showGiveUp();
}
int TMainForm::showEndGameDlg() {
    return dialogs_.showEndGame();
}
void TMainForm::showNextLevelDlg() {
    dialogs_.showNextLevel();
}
void TMainForm::showGameOverDlg() {
    dialogs_.showGameOver();
}
void TMainForm::showFreewareDlg() {
    dialogs_.showFreeware();
    // The greeting is gone and play can begin: the sound side readies itself meanwhile. (While the
    // greeting is up the game keeps to the memory of a silent start.) A greeting closed by SIGTERM
    // ends the game instead: readying sound then would only hold up the exit.
    if (!Application::terminating()) prepareSound();
}
void TMainForm::highscoreShowModal(int score, int mode) {
    dialogs_.showHighscore(score, mode);
}

// ---- window events ----

void TMainForm::keyPress(const QKeyEvent* e) {
    const control::KeyPress press = gameKeyPress(*e);
    const control::KeyAction action = control::actionFor(press, QApplication::activeModalWidget() != nullptr);
    if (control::runOnGame(game_, action)) return;
    if (const auto c = control::controlFor(action.command, game_.m.FState)) runControl(*c);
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
    if (swallowedWhileCovered(watched, e)) return true;
    switch (e->type()) {
    case QEvent::KeyPress: {
        // The window sees the function keys first, whatever has the focus in it. The key is never
        // consumed, so the system's own keys keep working.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this) target = this;
        if (watched == target && QApplication::activeWindow() == this) {
            keyPress(static_cast<QKeyEvent*>(e));
            outline_.schedule();
        }
        break;
    }
    case QEvent::Show:
        // A dialog of the game's own taking the focus stops the clock.
        if (auto* dlg = qobject_cast<QDialog*>(watched); dlg && dlg->parentWidget() == this) Timer.stop();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Pausentext && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            game_.PausentextClick();
        break;
    default:
        break;
    }
    outline_.follow(watched, e);
    return QWidget::eventFilter(watched, e);
}

} // namespace parzella
