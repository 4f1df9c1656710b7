#pragma once
#include "core/control/Outline.h"
#include "desktop/view/BoardOutline.h"

class QEvent;
class QObject;
class QRect;
class QWidget;

namespace parzella {

class Game;
class IniStore;
class PaintBox;

// Keeps the piece's outline over the board in line with the game: on the keyboard's target, or
// under the pointer while the player has switched that on (G, kept in the settings), and hidden
// while a dialog of the window is up. Every change is brought to the screen once the event being
// handled is done, so a burst of events draws the outline once.
class OutlineTracker {
public:
    OutlineTracker(QWidget& window, Game& game, FieldPainter& painter, IniStore& ini);

    // Starts following the pointer over `box`, if the stored choice says so.
    void start(PaintBox* box);

    const BoardOutline& outline() const { return outline_; }
    bool underPointer() const { return landing_; }
    // Switches the outline under the pointer on or off and keeps the choice in the settings.
    void toggleUnderPointer();

    // Brings the outline in line with the model, once the event being handled is done.
    void schedule();
    void hide() { outline_.hide(); }
    // The field was drawn over `r`: what the outline covered there is gone.
    void drawnOver(const QRect& r) { outline_.drawnOver(r); }
    // What the window's event filter sees: the pointer over the field, presses in the window, and
    // the window's own dialogs shown and hidden.
    void follow(const QObject* watched, const QEvent* e);

private:
    void sync();

    QWidget& window_;
    Game& game_;
    IniStore& ini_;
    PaintBox* box_ = nullptr;
    BoardOutline outline_;
    bool landing_ = false;
    control::Cell pointerCell_; // the board cell under the pointer; 0, 0 when off the board
    bool queued_ = false;
};

} // namespace parzella
