#pragma once
#include <QList>

class QEvent;
class QFrame;
class QImage;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

namespace parzella {

class LinkLabel;
class PaintBox;
class ScrollText;

// The main window's controls, named as the game knows them: the toolbar with the score line, the
// playing field with the pause text and the six game buttons lying on it, the banner. build() makes
// them in the window and lays them out; what they do is the window's wiring (TMainForm), what they are
// called is ControlNames.
class MainControls {
public:
    // Makes every control in `window`, in its place, with its picture, or its face from the table of
    // texts where the picture is missing. The field shows `canvas`.
    void build(QWidget* window, const QImage& canvas);
    // The faces of buttons without a picture, in the language chosen now.
    void showFaces();

    // The hidden link the banner's click goes through (tamorinLabel), made at the first click. A
    // label that takes the focus lays its text out as it is made, and the first text laid out loads
    // the font database: work the window need not wait for before it is shown.
    LinkLabel* homepageLink();

    // The fifteen buttons in the order their hints are set.
    QList<QToolButton*> hintButtons() const;
    // The six buttons lying on the field.
    QList<QToolButton*> gameButtons() const;

    // Painting the field straight onto the screen covers the six buttons lying on it. They stay where
    // they are, painted over and deaf to the mouse, until they are repainted: a click on one of them
    // (while paused) neither presses it nor reaches the field below.
    void coverGameButtons();
    // Repaints the six buttons that are shown, and they take the mouse again.
    void uncoverGameButtons();
    // Whether the window swallows this event: the painting of a covered button or the mouse on it.
    bool swallowedWhileCovered(const QObject* watched, const QEvent* e) const;

    QFrame* Panel1 = nullptr;
    QToolButton* NewBtn = nullptr;
    QToolButton* PauseBtn = nullptr;
    QToolButton* ExitBtn = nullptr;
    QToolButton* HighScoreBtn = nullptr;
    QToolButton* RulesBtn = nullptr;
    QToolButton* InfoBtn = nullptr;
    QLabel* ScoreLabel = nullptr;
    PaintBox* box = nullptr;
    QLabel* Pausentext = nullptr;
    QToolButton* soundbtn = nullptr;
    QToolButton* BackBtn = nullptr;
    QToolButton* leftBtn = nullptr;
    QToolButton* rightBtn = nullptr;
    QToolButton* vertbtn = nullptr;
    QToolButton* horizBtn = nullptr;
    QToolButton* BlastBtn = nullptr;
    QToolButton* GiveUpBtn = nullptr;
    QToolButton* TongueBtn = nullptr;
    LinkLabel* tamorinLabel = nullptr;
    ScrollText* tamorinScroll = nullptr;

private:
    QWidget* window_ = nullptr;
    bool gameButtonsCovered_ = false;
};

} // namespace parzella
