#pragma once
#include "Accessible.h"
#include "Canvas.h"
#include "PaintBox.h"
#include "Panel.h"
#include "PauseText.h"
#include "ScrollText.h"
#include "SpeedButton.h"
#include "Window.h"
#include "core/control/Clock.h"
#include "core/control/Keys.h"
#include "core/control/Outline.h"
#include "core/draw/Effects.h"
#include "core/draw/Field.h"
#include "core/draw/Outline.h"
#include "core/game/Frontend.h"
#include "core/game/Game.h"
#include "core/game/Random.h"
#include "windows/store/Sound.h"

#include <cstdint>
#include <exception>
#include <future>
#include <memory>
#include <string>

namespace parzella {
class IniStore;
}

namespace parzella::win {

class Dialogs;

// The main window: the toolbar with the score line, the playing field with the pause text and the six
// game buttons lying on it, the banner. It owns the game, wires the controls, keys, mouse and clock to
// the game's commands, and carries out what the game core asks of the screen, the speaker and the
// dialogs.
class TMainForm : public Window, public GameFrontend {
public:
    static constexpr const wchar_t* ClassName = L"TMainForm";
    static constexpr int ClientWidth = 520;
    static constexpr int ToolbarHeight = 31;
    static constexpr int BannerHeight = 15;

    TMainForm(HINSTANCE instance, IniStore& ini, std::uint64_t seed);
    ~TMainForm() override;

    // Makes the window, hidden, with its controls and its dialogs, and runs FormCreate.
    void create();
    // Restores the stored place (or centres), plays the opening effect and shows the window.
    void showAtStoredPlace(int explodePauseMs);
    // The settings written when the program ends: the placement, then left, top, back, sound. A
    // refused write throws and skips the writes after it.
    void FormDestroy();
    // The message loop's look at every message before it is dispatched: the window sees each key
    // pressed in it first, whatever has the focus. True when the message is the game's alone and
    // must not be dispatched (F10, which would open the system menu).
    bool preview(const MSG& msg);
    // The game's error box for what a command threw, and play goes on.
    void showError(std::exception_ptr e);

    Game& game() { return game_; }
    const draw::Raster& canvas() const { return field_.canvas(); }
    int scale() const { return scale_; }

    // What the first frame does not need, readied once the window has first shown (posted then): the
    // sound device, the tool tips, the annotations for screen readers.
    void afterFirstShow();
    // Whether afterFirstShow started COM on this thread (ended as the program ends).
    bool comStarted() const { return comStarted_; }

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

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void makeControls();
    struct Decoded;
    void startDecoding();
    Decoded& decoded();
    ButtonPicture buttonPicture(std::string_view name);
    void loadArt();
    // Sizes and places the window and every control for the DPI, with fonts to match.
    void applyDpi(unsigned dpi, const RECT* suggested);
    void makeFonts();
    void freeFonts();
    // Runs a control's command, as a click on it does.
    void runControl(control::Control c);
    void keyPress(unsigned vk, LPARAM lParam);
    void toggleLanding();
    // Brings the outline over the board in line with the game.
    void syncOutline();
    void pushToScreen(const draw::Rect& r);
    void coverGameButtons();
    // Names, pause text and faces in the language chosen now.
    void showTexts();
    void setHint(SpeedButton& b, const std::string& hint);
    // The tool tips, made after the first show: the first frame has no use for them.
    void makeToolTips();
    void handFocusBackAfterGreeting();
    void beforeDialog();
    // What a screen reader hears of the field and the sound switch, told when it changes.
    void describeField();
    void describeSound();
    SpeedButton* hintButton(int i);

    HINSTANCE instance_;
    IniStore& ini_;
    SeededRandom random_;
    Game game_;
    Canvas canvas_{draw::Field::Width, draw::Field::Height};
    draw::Image backgrounds_;
    draw::Image cells_;
    draw::Field field_;
    draw::Effects effects_;
    draw::Outline outline_;
    Sound sound_;
    Annotations annotations_;
    std::wstring fieldDescription_;
    std::unique_ptr<Dialogs> dialogs_;
    std::future<std::unique_ptr<Decoded>> decoding_;
    std::unique_ptr<Decoded> decoded_;

    Panel Panel1;
    SpeedButton NewBtn, PauseBtn, ExitBtn, HighScoreBtn, RulesBtn, InfoBtn;
    Label ScoreLabel;
    PaintBox box;
    PauseText Pausentext;
    SpeedButton soundbtn, BackBtn, leftBtn, rightBtn, vertbtn, horizBtn, BlastBtn, GiveUpBtn, TongueBtn;
    ScrollText tamorinScroll;
    HWND tooltip_ = nullptr;
    bool languageChosen_ = false; // the hints are the chosen language's from then on
    bool linkEnabled_ = true;     // the banner's link switches itself off when it cannot open

    unsigned dpi_ = 96;
    unsigned laidOutDpi_ = 0; // the density the controls were last placed for
    int scale_ = 1;
    HFONT uiFont_ = nullptr, scoreFont_ = nullptr, pauseFont_ = nullptr, bannerFont_ = nullptr;

    control::TickClock tickClock_;
    bool inTick_ = false;
    bool landing_ = false;      // the outline under the pointer, switched with G
    control::Cell pointerCell_; // the board cell under the pointer; 0, 0 when off the board
    bool shown_ = false;
    bool comStarted_ = false;
    bool firstActivationQueued_ = false;
    bool gameButtonsCovered_ = false;
};

} // namespace parzella::win
