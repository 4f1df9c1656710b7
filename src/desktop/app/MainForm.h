#pragma once
#include "MainControls.h"
#include "MainDialogs.h"
#include "OutlineTracker.h"
#include "core/game/Frontend.h"
#include "core/game/Game.h"
#include "core/control/Clock.h"
#include "core/control/Keys.h"
#include "core/game/Random.h"
#include "desktop/view/Effects.h"
#include "desktop/view/FieldPainter.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QKeyEvent;

namespace parzella {

class IniStore;
class Speaker;

// The main window: toolbar, playing field with the six game buttons, banner (MainControls builds
// them). It owns the game, wires the controls, keys and clock to the game's commands, and carries out
// what the game core asks of the screen, the speaker and the dialogs (MainDialogs runs them,
// OutlineTracker keeps the board's outline).
class TMainForm : public QWidget, public GameFrontend, public MainControls {
    Q_OBJECT
public:
    TMainForm(IniStore& ini, std::uint64_t seed, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Restores the stored place (or centres), plays the opening effect and shows the window.
    void showAtStoredPlace(int explodePauseMs);
    // The settings written when the program ends: the placement, then left, top, back, sound.
    // A refused write throws and skips the writes after it.
    void FormDestroy();

    Game& game() { return game_; }
    FieldPainter& painter() { return painter_; }
    IniStore& ini() { return ini_; }
    // The sound side with the game's cues, made when sound is first wanted.
    Speaker* speaker();
    // Readies the sound side in the background while sound is on and the window shows, so the first
    // cue sounds at once.
    void prepareSound();
    // How long after the last cue the speaker closes its device.
    static constexpr int SoundRestMs = 5000;

    // The small commands.
    void InfoBtnClick();
    void HighScoreBtnClick();
    void RulesBtnClick();
    void TongueBtnClick();
    void BackBtnClick();
    void ZerebrixBtnClick();
    void ExitBtnClick();
    void ApplyLanguage();

    // GameFrontend
    void PlayCue(int cue) override;
    void drawPlace(int c, int r) override;
    void drawDiscard() override;
    void drawReveal() override;
    void drawSweep() override;
    void boxPaint() override;
    void PaintPreview() override;
    void PaintTimeBar() override;
    void ShowScore() override;
    void repaintWindow() override;
    void repaintGameButtons() override;
    void setPauseTextVisible(bool visible) override;
    void hideBoardOutline() override;
    void setTimer(bool on) override;
    int showGiveUpDlg() override;
    int showEndGameDlg() override;
    void showNextLevelDlg() override;
    void showGameOverDlg() override;
    void showFreewareDlg() override;
    void highscoreShowModal(int score, int mode) override;

    // The clock: ten ticks a second while it runs.
    QTimer Timer;

    // The dialogs, each made when it is first shown and kept until the end.
    MainDialogs& dialogs() { return dialogs_; }

    // Where the piece would land, for the keyboard's target or (when switched on) under the pointer.
    const BoardOutline& outline() const { return outline_.outline(); }
    bool landingOutline() const { return outline_.underPointer(); }
    // Switches the outline under the pointer on or off and keeps the choice in the settings.
    void toggleLandingOutline() { outline_.toggleUnderPointer(); }

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    // Connects the controls to the commands they run.
    void wireControls();
    // Runs a control's command, as a click on it does.
    void runControl(control::Control c);
    // The names assistive technology reads, the pause text and the faces of buttons without a
    // picture, in the language chosen now.
    void showTexts();
    // Tells a screen reader, if one listens, that the field's level, score, piece or clock changed.
    void notifyFieldChanged();
    // Runs the command of a key pressed in the window (control/Keys.h has the table).
    void keyPress(const QKeyEvent* e);

    IniStore& ini_;
    SeededRandom random_;
    Game game_;
    FieldPainter painter_;
    Effects effects_;
    std::unique_ptr<Speaker> speaker_;
    OutlineTracker outline_{*this, game_, painter_, ini_};
    MainDialogs dialogs_{*this, ini_, outline_};
    bool firstActivationQueued_ = false;
    QElapsedTimer clock_;
    control::TickClock tickClock_; // the clock's reckoning, on clock_
    bool inTick_ = false;
};

} // namespace parzella
