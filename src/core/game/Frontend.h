#pragma once

namespace parzella {

enum Cue : int { sndSweep = 1, sndDiscard = 2, sndRefuse = 3, sndPlace = 4, sndGameOver = 5, sndTurn = 6 };

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6 };

// Everything the game core asks of the window. The main window implements it; tests record the calls.
// Drawing calls only draw: the core changes the model before or after them.
class GameFrontend {
public:
    virtual ~GameFrontend() = default;

    virtual void PlayCue(int cue) = 0;

    // The animations, drawn from the model as it stands when they are called.
    virtual void drawPlace(int c, int r) = 0; // preview stones dissolve, board cells grow the level tile
    virtual void drawDiscard() = 0;           // preview stones dissolve into the background
    virtual void drawReveal() = 0;            // the piece grows into the preview, then the marker
    virtual void drawSweep() = 0;             // the three phases of the level end on the unchanged board

    // Painting of single elements, at once on the screen.
    virtual void boxPaint() = 0; // the whole playing field and the score line
    virtual void PaintPreview() = 0;
    virtual void PaintTimeBar() = 0;
    virtual void ShowScore() = 0;
    virtual void repaintWindow() = 0;      // the whole main window, as after a new game
    virtual void repaintGameButtons() = 0; // the six buttons lying on the field
    virtual void setPauseTextVisible(bool visible) = 0;
    // The keyboard's target was hidden: take its outline off the board at once.
    virtual void hideBoardOutline() {}

    virtual void setTimer(bool on) = 0;

    // Modal dialogs; each returns when the dialog has closed.
    virtual int showGiveUpDlg() = 0;  // mrYes or mrCancel
    virtual int showEndGameDlg() = 0; // mrYes or mrCancel
    virtual void showNextLevelDlg() = 0;
    virtual void showGameOverDlg() = 0;
    virtual void showFreewareDlg() = 0;
    virtual void highscoreShowModal(int score, int mode) = 0;
};

} // namespace parzella
