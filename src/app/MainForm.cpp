/*
 * Builds the main window and joins the game to it: clicks and keys go to game_, which calls back
 * here for painting, effects, sound, dialogs and the clock. The model game_.m is shared, since
 * painter_ and effects_ draw from it and the chosen background is kept in it. The constructor
 * makes the controls first and then lets FormCreate load the settings into them; FormDestroy
 * writes these back. The clock is a 100 ms timer that stands still while one of the window's
 * dialogs is open.
 */
#include "MainForm.h"

#include "Application.h"
#include "PaintBox.h"
#include "ScrollText.h"
#include "WindowPlacement.h"
#include "dialogs/EndGameDlg.h"
#include "dialogs/Fonts.h"
#include "dialogs/FreewareDlg.h"
#include "dialogs/GameOverDlg.h"
#include "dialogs/GiveUpDlg.h"
#include "dialogs/HighscoreDlg.h"
#include "dialogs/HintDlg.h"
#include "dialogs/IniStore.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/NextLevelDlg.h"
#include "dialogs/Pictures.h"
#include "dialogs/TongueDlg.h"
#include "game/Tongue.h"
#include "view/SoundPlayer.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace parzella {

namespace {

// A sheet that is too small is refused like a missing one, because pieces are cut at fixed
// offsets: the last background pattern starts at x 660 and needs the full 720 pixels. A larger
// sheet is kept as it is.
QImage loadSheet(const QString& path, int w, int h) {
    QImage img = readPicture(path);
    if (img.isNull() || img.width() < w || img.height() < h) {
        // Without its art the field still works: plain grey squares.
        img = QImage(w, h, QImage::Format_RGB32);
        img.fill(QColor(96, 96, 96));
    }
    return img;
}

// The size is in pixels because the controls have fixed pixel bounds. Where Arial is missing, the
// style hint makes Qt choose another sans serif font.
QFont arialFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Shown until ApplyLanguage first sets one of the two banners below; it differs from BannerGerman
// only in its spaces.
const char* const BannerAtStart = "Klicke hier um die Zerebrix Homepage zu besuchen.     Die Zerebrix - eine "
                                  "Reihe von Denkspielen für alle "
                                  "von 8 bis 88.    Die legendären Zerebrix warten auf Dich.";

// One hint in both languages, as UTF-8. The pair of the language button is crossed: its german
// text is in English, for a player who cannot read the German hints.
struct HintTexts {
    const char* german;
    const char* english;
};

// In the order the hints are set: New, Pause, sound, Back, HighScore, Exit, Rules, Info, Tongue, left,
// right, horiz, vert, Blast, GiveUp.
const HintTexts Hints[15] = {
    {"Ich probier's nochmal.", "I try it again."},
    {"Ich brauch eine kurze Pause.", "I need a break."},
    {"Die Geräusche mag ich nicht immer.", "I dont like the sound always."},
    {"Ich wähle einen anderen Hintergrund.", "I prefer another background pattern."},
    {"Wer sind die Besten?", "Who are the best?"},
    {"Ich hab genug!", "I have enough!"},
    {"Worum geht's da eigentlich?", "What's to do here?"},
    {"Wer hat diese Spiele nur verbrochen?", "Who did these ZEREBRIX GAME?"},
    {"I don't speak german.", "Ich spreche nicht englisch."},
    {"links drehen (F5)", "rotate left (F5)"},
    {"rechts drehen (F6)", "rotate right (F6)"},
    {"horizontal kippen (F7)", "flip horizontal (F7)"},
    {"vertikal kippen (F8)", "flip vertikal (F8)"},
    {"Figur eliminieren (F9)", "eliminate figure (F9)"},
    {"Stufe aufgeben (F10)", "give up level (F10)"},
};

const char* const BannerGerman = "Klicke hier um die Zerebrix Homepage zu besuchen.     Die Zerebrix - eine "
                                 "Reihe von Denkspielen für alle "
                                 "von 8 bis 88.     Die legendären Zerebrix warten auf Dich.     ";
const char* const BannerEnglish =
    "Click here do visit the Tamorin Homepage.     The Zerebrix - a series of non violent games for everyone "
    "between 8 and 88.     The legendary Zerebrix are waiting for you.     ";

} // namespace

// The buttons mostly show only a picture, so a screen reader needs the same text as the tooltip.
void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setAccessibleName(hint);
}

// The class must declare game_ before painter_ and effects_, and painter_ before effects_, since
// members are initialised in the order of declaration and these take game_.m and painter_. The
// window has no maximise button, in keeping with the fixed size set in FormCreate.
TMainForm::TMainForm(IniStore& ini, std::uint64_t seed, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ini_(ini), random_(seed), game_(*this, random_),
      painter_(game_.m, loadSheet(QStringLiteral(":/art/backgrounds.png"), 720, 60),
               loadSheet(QStringLiteral(":/art/cells.png"), 320, 20)),
      effects_(game_.m, painter_) {
    setObjectName(QStringLiteral("MainForm"));
    setFont(uiFont());
    setWindowIcon(pictureIcon(QStringLiteral(":/icons/parzella-32.png")));
    createControls();
    // Only the interval is set here; the clock starts with setTimer(true).
    Timer.setInterval(100);
    connect(&Timer, &QTimer::timeout, this, [this] { game_.TimerTimer(); });
    // Some seconds after the last cue the speaker closes its device, whose audio thread would
    // otherwise keep waking up all through a quiet level; a cue still sounding is waited for.
    soundRest_.setSingleShot(true);
    soundRest_.setInterval(SoundRestMs);
    // When rest() returns false and a device is still held, the single shot is started again, so
    // the attempt is repeated each SoundRestMs until it succeeds. Without a device the timer stays
    // off until the next cue.
    connect(&soundRest_, &QTimer::timeout, this, [this] {
        if (sound_ && !sound_->rest() && sound_->hasDevice()) soundRest_.start();
    });
    // Needs the controls of createControls: it reads their heights, checks the sound button and
    // writes the score label.
    FormCreate();
    // A filter on the application sees the keys sent to any widget and the showing of any dialog.
    // It is installed last, when all that eventFilter uses exists.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
    // Taken out first, so that eventFilter is not called while the members it uses are being
    // destroyed.
    qApp->removeEventFilter(this);
    // The speaker stops before the cues it plays from go away.
    sound_.reset();
}

// Makes a button owned by parent. The picture's name is looked up in the resources, and when there
// is no such picture the button shows the fallback text instead.
QToolButton* TMainForm::makeButton(QWidget* parent, const QString& picture, const QString& fallback,
                                   const QRect& bounds, const QString& hint, bool flat) {
    auto* b = new QToolButton(parent);
    b->setGeometry(bounds);
    b->setAutoRaise(flat);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    const QIcon icon = pictureIcon(QStringLiteral(":/buttons/%1.png").arg(picture));
    if (!icon.isNull()) {
        b->setIcon(icon);
        b->setIconSize(pictureSize(icon));
    } else {
        b->setText(fallback);
    }
    // The language button comes with an empty hint and is announced by its fallback, D/E, until
    // ApplyLanguage gives it a hint.
    if (!hint.isEmpty())
        setHint(b, hint);
    else
        b->setAccessibleName(fallback);
    return b;
}

// The order matters: of two siblings the one made later lies on top, so box comes first and the
// pause text and the six game buttons lie above it.
void TMainForm::createControls() {
    box = new PaintBox(painter_.canvas(), this);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(0, 31, 520, 360);
    box->setAccessibleName(QStringLiteral("Spielfeld"));
    connect(box, &PaintBox::pressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers mods, int x, int y) {
                // Any button other than the right and the middle one, such as a side button,
                // counts as the left.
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
    // The painter reports each changed rectangle here. repaint() puts it on the screen before the
    // painter goes on, whereas update() would leave it to the event loop.
    painter_.setFlush([this](const QRect& r) {
        // The first canvas is drawn inside the field's own paint, which shows it anyway.
        if (box->isVisible() && !box->drawingFirstCanvas()) box->repaint(r);
    });

    Pausentext = new QLabel(QStringLiteral("Spiel angehalten! Linke Maustaste zum weitermachen."), this);
    Pausentext->setObjectName(QStringLiteral("Pausentext"));
    Pausentext->setGeometry(140, 162, 209, 77);
    Pausentext->setAlignment(Qt::AlignCenter);
    Pausentext->setWordWrap(true);
    Pausentext->setAttribute(Qt::WA_TranslucentBackground);
    Pausentext->setFont(arialFont(19, true));
    Pausentext->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Pausentext->hide();
    Pausentext->installEventFilter(this);

    leftBtn = makeButton(this, QStringLiteral("left"), QStringLiteral("↺"), QRect(436, 152, 33, 33),
                         QStringLiteral("links drehen (F5)"), false);
    rightBtn = makeButton(this, QStringLiteral("right"), QStringLiteral("↻"), QRect(471, 152, 34, 33),
                          QStringLiteral("rechts drehen (F6)"), false);
    vertbtn = makeButton(this, QStringLiteral("vert"), QStringLiteral("↕"), QRect(471, 187, 34, 34),
                         QStringLiteral("vertikal kippen (F8)"), false);
    horizBtn = makeButton(this, QStringLiteral("horiz"), QStringLiteral("↔"), QRect(436, 187, 33, 34),
                          QStringLiteral("horizontal kippen (F7)"), false);
    BlastBtn = makeButton(this, QStringLiteral("blast"), QStringLiteral("F9"), QRect(436, 223, 33, 35),
                          QStringLiteral("Figur eliminieren (F9)"), false);
    GiveUpBtn = makeButton(this, QStringLiteral("giveup"), QStringLiteral("F10"), QRect(471, 223, 34, 35),
                           QStringLiteral("Stufe aufgeben (F10)"), false);
    connect(leftBtn, &QToolButton::clicked, this, [this] { game_.leftBtnClick(); });
    connect(rightBtn, &QToolButton::clicked, this, [this] { game_.rightBtnClick(); });
    connect(vertbtn, &QToolButton::clicked, this, [this] { game_.vertbtnClick(); });
    connect(horizBtn, &QToolButton::clicked, this, [this] { game_.horizBtnClick(); });
    connect(BlastBtn, &QToolButton::clicked, this, [this] { game_.BlastBtnClick(); });
    connect(GiveUpBtn, &QToolButton::clicked, this, [this] { game_.GiveUpBtnClick(); });

    // This link is hidden; a click on the scrolling banner reaches it through ZerebrixBtnClick.
    tamorinLabel = new LinkLabel(QStringLiteral("Zerebrix"), QStringLiteral(PARZELLA_HOMEPAGE), this);
    tamorinLabel->setGeometry(375, 326, 61, 18);
    tamorinLabel->hide();

    tamorinScroll = new ScrollText(this);
    tamorinScroll->setObjectName(QStringLiteral("tamorinScroll"));
    tamorinScroll->setGeometry(0, 391, 520, 15);
    tamorinScroll->setFont(arialFont(13, false));
    tamorinScroll->setLine(QString::fromUtf8(BannerAtStart));
    tamorinScroll->setCursor(Qt::PointingHandCursor);
    tamorinScroll->setAccessibleName(QStringLiteral("Zerebrix Homepage"));
    connect(tamorinScroll, &ScrollText::clicked, this, &TMainForm::ZerebrixBtnClick);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 520, 31);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    NewBtn = makeButton(Panel1, QStringLiteral("new"), QStringLiteral("Neu"), QRect(4, 3, 25, 25),
                        QStringLiteral("Neues Spiel beginnen"), true);
    PauseBtn = makeButton(Panel1, QStringLiteral("pause"), QStringLiteral("||"), QRect(32, 3, 25, 25),
                          QStringLiteral("Spiel anhalten"), true);
    ExitBtn = makeButton(Panel1, QStringLiteral("exit"), QStringLiteral("X"), QRect(152, 3, 25, 25),
                         QStringLiteral("Beenden"), true);
    HighScoreBtn = makeButton(Panel1, QStringLiteral("highscore"), QStringLiteral("123"),
                              QRect(116, 3, 25, 25), QStringLiteral("Bestenliste"), true);
    RulesBtn = makeButton(Panel1, QStringLiteral("rules"), QStringLiteral("§"), QRect(463, 3, 25, 25),
                          QStringLiteral("Hilfe anfordern"), true);
    InfoBtn = makeButton(Panel1, QStringLiteral("info"), QStringLiteral("i"), QRect(491, 3, 25, 25),
                         QStringLiteral("Info anfordern"), true);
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

    soundbtn = new QToolButton(Panel1);
    soundbtn->setGeometry(60, 3, 25, 25);
    soundbtn->setAutoRaise(true);
    // The checked state is itself the sound setting: FormCreate loads it, PlayCue asks it before
    // each cue and FormDestroy saves it.
    soundbtn->setCheckable(true);
    soundbtn->setFocusPolicy(Qt::NoFocus);
    {
        // One picture holds the loudspeaker and its greyed form side by side.
        const QPixmap both = QPixmap::fromImage(readPicture(QStringLiteral(":/buttons/sound.png")));
        if (!both.isNull()) {
            // A pixmap's width and copy() count device pixels, but an icon size is in logical
            // ones. A picture of 80 by 40 at a ratio of 2 gives two halves of 40 by 40, shown at
            // 20 by 20.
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
    setHint(soundbtn, QStringLiteral("Geräusche"));

    BackBtn = makeButton(Panel1, QStringLiteral("back"), QStringLiteral("▦"), QRect(88, 3, 25, 25),
                         QStringLiteral("Hintergrund"), true);
    TongueBtn = makeButton(Panel1, QStringLiteral("tongue"), QStringLiteral("D/E"), QRect(435, 3, 25, 25),
                           QString(), true);
    connect(BackBtn, &QToolButton::clicked, this, &TMainForm::BackBtnClick);
    connect(TongueBtn, &QToolButton::clicked, this, &TMainForm::TongueBtnClick);
}

void TMainForm::FormCreate() {
    Tongue = 1;
    game_.FirstActivation = true;
    setWindowTitle(QStringLiteral("Parzella V2.4 - Freeware"));
    // Panel, field and banner fill the window without a gap: 31 + 360 + 15 = 406 pixels high.
    setFixedSize(520, Panel1->height() + 360 + tamorinScroll->height());
    soundbtn->setChecked(ini_.ReadBool("common", "sound", true));
    // A stored pattern outside 0..11 is brought into range; a negative one counts from the end.
    const std::int32_t back = ini_.ReadInteger("common", "back", 0);
    // In C++ the remainder keeps the sign, hence the second step: -1 gives -1, then 11, and stays
    // 11; 25 gives 1, then 13, then 1.
    game_.m.FBackIndex = ((back % 12) + 12) % 12;
    // The x of the pattern in the sheet, 660 for index 11. It must be set anew whenever the index
    // changes, as BackBtnClick does too.
    game_.m.FBackOffset = 60 * game_.m.FBackIndex;
    game_.firstGameSetup();
    // Bounded so that a stored edge near the end of the integer range cannot overflow the window's
    // far edge; the stored placement moves the window into the desktop before it is shown.
    constexpr int far = 1 << 24;
    // A stored 2147483647 becomes 16777216, to which the window's width can be added without
    // overflow.
    move(qBound(-far, ini_.ReadInteger("common", "left", 10), far), qBound(-far, ini_.ReadInteger("common", "top", 10), far));
    tamorinScroll->setScroll(true);
    // The field's first paint draws the new game, once the window is on the screen.
    box->setBeforeFirstPaint([this] { painter_.boxPaint(); });
    ShowScore();
}

namespace {

// A dialog is made the first time it is needed and then kept until the end, so the window appears
// without waiting for dialogs a player may never open.
template <class T, class... Args> T* made(std::unique_ptr<T>& slot, Args&&... args) {
    // The arguments count only at the first call; later calls return the same object and ignore
    // them. The slot keeps the ownership, so callers must not delete the result.
    if (!slot) slot = std::make_unique<T>(std::forward<Args>(args)...);
    return slot.get();
}

} // namespace

// The place is restored before show(), so the window does not appear elsewhere and then jump. A
// negative explodePauseMs leaves the opening effect out; 0 still runs it.
void TMainForm::showAtStoredPlace(int explodePauseMs) {
    WindowPlacement::restore(this, ini_);
    if (explodePauseMs >= 0) WindowPlacement::explode(QRect(pos(), frameGeometry().size()), explodePauseMs);
    show();
}

// Writes the values under the names FormCreate reads. The destructor does not call this, so it
// must be called while the window and its controls still exist.
void TMainForm::FormDestroy() {
    WindowPlacement::store(this, ini_);
    ini_.WriteInteger("common", "left", x());
    ini_.WriteInteger("common", "top", y());
    ini_.WriteInteger("common", "back", game_.m.FBackIndex);
    ini_.WriteBool("common", "sound", soundbtn->isChecked());
}

// The order must match Hints entry by entry, because ApplyLanguage pairs them by index: leftBtn at
// index 9 gets the F5 hint. The horizontal flip comes before the vertical one. A button added here
// needs a new entry there, or the loop reads past the table.
QList<QToolButton*> TMainForm::hintButtons() const {
    return {NewBtn,    PauseBtn, soundbtn, BackBtn,  HighScoreBtn, ExitBtn,  RulesBtn, InfoBtn,
            TongueBtn, leftBtn,  rightBtn, horizBtn, vertbtn,      BlastBtn, GiveUpBtn};
}

// The buttons that lie on the field. boxPaint hides them and repaintGameButtons brings them back.
QList<QToolButton*> TMainForm::gameButtons() const {
    return {leftBtn, rightBtn, horizBtn, vertbtn, BlastBtn, GiveUpBtn};
}

// ---- the small commands ----

void TMainForm::InfoBtnClick() {
    // exec() runs an event loop of its own in which the timer would keep firing, so the clock is
    // stopped first.
    setTimer(false);
    execDialog(made(FreewareDlg, this));
    ApplyLanguage();
    setTimer(true);
}

void TMainForm::HighScoreBtnClick() {
    setTimer(false);
    // Exceptions from the list are caught inside this call, so the clock starts again even when
    // the scores could not be written.
    highscoreShowModal(game_.m.FScore, 0);
    setTimer(true);
}

void TMainForm::RulesBtnClick() {
    setTimer(false);
    execDialog(made(HintDlg, this));
    setTimer(true);
}

void TMainForm::TongueBtnClick() {
    // The clock is not stopped here by hand: eventFilter does it when the dialog is shown.
    execDialog(made(TongueDlg, this));
    ApplyLanguage();
    // The spoken game state depends on the language too, and ApplyLanguage does not set it.
    ShowScore();
    // The clock runs on after the language is chosen, as after every other dialog.
    setTimer(true);
}

void TMainForm::BackBtnClick() {
    // After index 11 comes 0 again.
    game_.m.FBackIndex = (game_.m.FBackIndex + 1) % 12;
    game_.m.FBackOffset = 60 * game_.m.FBackIndex;
    boxPaint();
    // Must follow boxPaint, which has hidden these buttons.
    repaintGameButtons();
}

void TMainForm::ZerebrixBtnClick() {
    tamorinLabel->click();
}

void TMainForm::ExitBtnClick() {
    // Goes through closeEvent, so the game can still refuse to quit.
    close();
}

// Hints and banner keep the text last given to them, so this has to run after each change of the
// language.
void TMainForm::ApplyLanguage() {
    const bool german = germanTongue();
    const auto buttons = hintButtons();
    for (int i = 0; i < buttons.size(); ++i)
        setHint(buttons[i], QString::fromUtf8(german ? Hints[i].german : Hints[i].english));
    tamorinScroll->setLine(QString::fromUtf8(german ? BannerGerman : BannerEnglish));
}

// ---- what the game asks of the window ----

SoundPlayer* TMainForm::soundPlayer() {
    // The cues are read when the first one sounds; a game played silent never reads them.
    if (!sound_) {
        sound_ = std::make_unique<SoundPlayer>();
        sound_->loadDefaultCues();
    }
    return sound_.get();
}

void TMainForm::PlayCue(int cue) {
    // With the sound off it returns before soundPlayer(), so neither the player nor its cues are
    // created.
    if (!soundbtn->isChecked()) return;
    soundPlayer()->play(cue);
    // Starting a running timer begins its interval anew, so the rest is counted from the latest
    // cue, not from the first.
    soundRest_.start();
}

// Returns only when the effect has played through, nominally after 100 ms; drawSweep takes about
// 1700 ms in the same way.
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

// Leaves the game buttons hidden. A caller that wants them back calls repaintGameButtons
// afterwards.
void TMainForm::boxPaint() {
    painter_.boxPaint();
    ShowScore();
    // Painting the field straight onto the screen covers the buttons lying on it.
    for (auto* b : gameButtons())
        b->hide();
}

void TMainForm::PaintPreview() {
    painter_.PaintPreview();
}
void TMainForm::PaintTimeBar() {
    painter_.PaintTimeBar();
}

void TMainForm::ShowScore() {
    const QString text = FieldPainter::scoreText(game_.m.FScore, game_.m.FLevel);
    ScoreLabel->setText(text);
    ScoreLabel->setAccessibleName(text);
    // Shows the new score without waiting for the event loop. At the call from FormCreate the
    // window is not on the screen yet, and the repaint is left out.
    if (ScoreLabel->isVisible()) ScoreLabel->repaint();
    QString state;
    switch (game_.m.FState) {
    case gsRunning:
        state = germanTongue() ? QStringLiteral("Spiel läuft") : QStringLiteral("Game running");
        break;
    case gsPaused:
        state = germanTongue() ? QStringLiteral("Spiel angehalten") : QStringLiteral("Game paused");
        break;
    case gsOver:
        state = germanTongue() ? QStringLiteral("Spiel aus") : QStringLiteral("Game over");
        break;
    // Adds no state, so the description is then the score text alone, without a trailing comma.
    case gsBusy:
        break;
    }
    box->setAccessibleDescription(text.trimmed() +
                                  (state.isEmpty() ? QString() : QStringLiteral(", ") + state));
}

void TMainForm::repaintWindow() {
    // Calls the painter directly and not this class's boxPaint, so the game buttons are not hidden
    // on the way.
    painter_.boxPaint();
    ShowScore();
    repaintGameButtons();
    repaint();
}

void TMainForm::repaintGameButtons() {
    for (auto* b : gameButtons()) {
        b->show();
        // show() on a child of a hidden window does not make it visible yet; in that case the
        // window's first paint draws it.
        if (b->isVisible()) b->repaint();
    }
}

void TMainForm::setPauseTextVisible(bool visible) {
    Pausentext->setVisible(visible);
    if (visible && Pausentext->isVisible()) Pausentext->repaint();
}

// Turning on a running clock restarts its interval: 60 ms into a tick, the next one comes 100 ms
// from now, not 40.
void TMainForm::setTimer(bool on) {
    if (on)
        Timer.start(); // a fresh interval
    else
        Timer.stop();
}

int TMainForm::execDialog(QDialog* dialog) {
    return dialog->exec();
}

// This and showEndGameDlg hand the result of exec() to the game; the void ones below drop it.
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
}
void TMainForm::highscoreShowModal(int score, int mode) {
    // A refused write of the list (or any other failure in it) ends only the dialog's own OK: it is
    // reported, and the command that showed the list (a game over, a new game, quitting) goes on.
    try {
        // Left to Application::notify, an exception would end the whole event and with it the rest
        // of the command that opened the list.
        made(HighscoreDlg, this, ini_)->ShowModal(score, mode);
    } catch (const std::exception& e) {
        Application::showError(e);
    } catch (...) {
        Application::showUnknownError();
    }
}

// ---- window events ----

void TMainForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        // Coming back to the front does not start the clock; that is left to the command that
        // opened the dialog.
        if (isActiveWindow()) {
            // The window can be activated again before the queued call has run. The second flag
            // keeps FormActivate from being queued twice.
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
    // Both the exit button and the window's own close button end up here, so the game is asked
    // either way.
    if (game_.FormCloseQuery())
        e->accept();
    else
        e->ignore();
}

// Sees the events of all objects in the application's main thread, so each case first checks whom
// the event is for.
bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        // The window sees the function keys first, whatever has the focus in it. The key is never
        // consumed, so the system's own keys keep working.
        QWidget* target = QApplication::focusWidget();
        // With no focus, or with the focus in another window, the key is expected at the main
        // window itself.
        if (!target || target->window() != this) target = this;
        // A key that a widget does not accept is offered to its parents in turn, and each offer
        // passes this filter. Comparing with the one target makes a press count once.
        if (watched == target && QApplication::activeWindow() == this) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // The key codes from F5 to F10 are consecutive in both numberings, so F7 becomes VK_F5
            // + 2.
            if (key >= Qt::Key_F5 && key <= Qt::Key_F10) game_.FormKeyDown(VK_F5 + (key - Qt::Key_F5));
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
    return QWidget::eventFilter(watched, e);
}

} // namespace parzella
