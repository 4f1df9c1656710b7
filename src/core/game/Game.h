#pragma once
#include "GameModel.h"

namespace parzella {

class GameFrontend;
class RandomSource;

enum class MouseButton { Left, Right, Middle };

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The function keys the game answers, by their Windows virtual-key codes. Spelled apart from
// <windows.h>, whose VK_F5..VK_F10 are macros.
enum FunctionKey : int { vkF5 = 116, vkF6 = 117, vkF7 = 118, vkF8 = 119, vkF9 = 120, vkF10 = 121 };

// The game's commands. Each checks the state first and then runs its steps in order, reaching the
// window only through the frontend.
class Game {
public:
    Game(GameFrontend& frontend, RandomSource& random);

    GameModel m;
    bool FirstActivation = true;

    // The game set up when the window is created: 1850 ticks.
    void firstGameSetup();

    // The background pattern, one of twelve: a stored number brought into range (a negative one
    // counts from the end), and the next pattern in turn. Only the model changes; the window draws.
    void setBackground(std::int32_t index);
    // The pattern setBackground(index) shows: any number wraps round the twelve.
    static std::int32_t backgroundIndex(std::int32_t index);
    void nextBackground();

    // Turning and mirroring.
    void rightBtnClick();
    void leftBtnClick();
    void horizBtnClick();
    void vertbtnClick();

    // A press on the playing field, x and y in field pixels: the right button turns or mirrors,
    // every other button places.
    void boxMouseDown(MouseButton button, KeyModifiers mods, int x, int y);
    void BlastBtnClick();

    // The level cycle.
    void TimerTimer();
    // The game as a level's end leaves it once the dialog between the levels has closed: the next
    // level's time and number, and its first piece drawn from `random`. For a front end that keeps
    // the game while that dialog is open.
    static GameModel nextLevelOf(GameModel m, RandomSource& random);
    void GiveUpBtnClick();
    void NewBtnClick();
    void PauseBtnClick();
    void PausentextClick();

    // The effects: cue, drawing, then the model change they finish.
    void PlacePiece(int c, int r);
    void DiscardPiece();
    void RevealPiece();
    void SweepBoard();

    // The function keys F5 to F10; modifiers are not looked at. Returns nothing: the key is never
    // marked as handled.
    void FormKeyDown(int key);

    // The window's activation: the first one greets the player and starts the clock.
    void FormActivate();
    // A close request; true when the window may close.
    bool FormCloseQuery();

    // Whether a piece placed at board cell (c, r) fits.
    bool fits(int c, int r) const;

    // The keyboard's target cell, for playing without a mouse. It starts hidden at the board's
    // centre; the first move shows it where it is, later moves step it and stop at the edges. Only
    // while the game runs. A press on the board, pause, a level end and a new game hide it.
    struct BoardTarget {
        int c = 10;
        int r = 8;
        bool shown = false;
    };
    BoardTarget target;
    void moveTarget(int dc, int dr);
    // Drops the piece with its centre on the shown target, exactly as a left press on that cell.
    void dropAtTarget();
    void hideTarget();

private:
    void placeAt(int x, int y);
    void endLevelAfterSweep(bool byClock);

    GameFrontend& ui_;
    RandomSource& random_;
};

} // namespace parzella
