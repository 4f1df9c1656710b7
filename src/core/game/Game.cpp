#include "Game.h"

#include "Frontend.h"
#include "Random.h"

#include <algorithm>

namespace parzella {

namespace {
constexpr std::int32_t FirstGameTicks = 1850;
constexpr std::int32_t BackgroundCount = 12; // the patterns side by side on their 720 x 60 sheet
constexpr std::int32_t NewGameTicks = 1810; // 6 * 300 + 10

std::int32_t nextLevelTicks(std::int32_t openCells) { return 6 * openCells + 10; }
} // namespace

Game::Game(GameFrontend& frontend, RandomSource& random) : ui_(frontend), random_(random) {}

void Game::firstGameSetup() { SetUpGame(m, random_, FirstGameTicks); }

std::int32_t Game::backgroundIndex(std::int32_t index) {
    return ((index % BackgroundCount) + BackgroundCount) % BackgroundCount;
}

void Game::setBackground(std::int32_t index) {
    m.FBackIndex = backgroundIndex(index);
    m.FBackOffset = 60 * m.FBackIndex;
}

void Game::nextBackground() { setBackground(m.FBackIndex + 1); }

// ---- turning and mirroring ----

void Game::rightBtnClick() {
    if (m.FState != gsRunning)
        return;
    ui_.PlayCue(sndTurn);
    m.FPiece = turnedClockwise(m.FPiece);
    ui_.PaintPreview();
}

void Game::leftBtnClick() {
    if (m.FState != gsRunning)
        return;
    ui_.PlayCue(sndTurn);
    m.FPiece = turnedCounterClockwise(m.FPiece);
    ui_.PaintPreview();
}

void Game::horizBtnClick() {
    if (m.FState != gsRunning)
        return;
    ui_.PlayCue(sndTurn);
    m.FPiece = mirroredLeftRight(m.FPiece);
    ui_.PaintPreview();
}

void Game::vertbtnClick() {
    if (m.FState != gsRunning)
        return;
    ui_.PlayCue(sndTurn);
    m.FPiece = mirroredTopBottom(m.FPiece);
    ui_.PaintPreview();
}

// ---- placing and discarding ----

void Game::boxMouseDown(MouseButton button, KeyModifiers mods, int x, int y) {
    // A player who reaches for the mouse leaves the keyboard's target.
    hideTarget();
    if (m.FState != gsRunning)
        return;
    if (button != MouseButton::Right) {
        placeAt(x, y);
        return;
    }
    if (mods.ctrl) {
        if (mods.alt)
            vertbtnClick();
        else
            horizBtnClick();
    } else if (mods.alt) {
        leftBtnClick();
    } else {
        rightBtnClick();
    }
}

bool Game::fits(int c, int r) const {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (m.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] == 0)
                continue;
            const int cc = c + dx;
            const int rr = r + dy;
            if (cc < 1 || cc > BoardColumns || rr < 1 || rr > BoardRows || m.FBoard.at(cc, rr) != cellFree)
                return false;
        }
    }
    return true;
}

void Game::placeAt(int x, int y) {
    // Integer division truncates toward zero, as the field's pixel grid expects.
    const int c = x / 20;
    const int r = y / 20 - 1;
    if (c < 1 || c > BoardColumns || r < 1 || r > BoardRows)
        return;
    if (!fits(c, r)) {
        ui_.PlayCue(sndRefuse);
        return;
    }
    PlacePiece(c, r);
    m.FScore += stoneCount(m.FPiece);
    ui_.ShowScore();
    if (CountFree(m.FBoard) == 0) {
        GiveUpBtnClick();
        return;
    }
    DealPiece(m, random_);
    RevealPiece();
}

void Game::moveTarget(int dc, int dr) {
    if (m.FState != gsRunning)
        return;
    if (!target.shown) {
        target.shown = true;
        return;
    }
    target.c = std::clamp(target.c + dc, 1, BoardColumns);
    target.r = std::clamp(target.r + dr, 1, BoardRows);
}

void Game::dropAtTarget() {
    if (m.FState != gsRunning || !target.shown)
        return;
    placeAt(20 * target.c + 10, 20 * target.r + 30);
}

void Game::hideTarget() {
    if (!target.shown)
        return;
    target.shown = false;
    ui_.hideBoardOutline();
}

void Game::BlastBtnClick() {
    if (m.FState != gsRunning)
        return;
    const int s = stoneCount(m.FPiece);
    if (s > m.FScore)
        return;
    DiscardPiece();
    m.FScore -= s;
    ui_.ShowScore();
    DealPiece(m, random_);
    RevealPiece();
}

// ---- the effects' model side ----

void Game::PlacePiece(int c, int r) {
    ui_.PlayCue(sndPlace);
    ui_.drawPlace(c, r);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (m.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0)
                m.FBoard.at(c + dx, r + dy) = cellCovered;
}

void Game::DiscardPiece() {
    ui_.PlayCue(sndDiscard);
    ui_.drawDiscard();
    m.FPiece = PieceTable[0];
}

void Game::RevealPiece() { ui_.drawReveal(); }

void Game::SweepBoard() {
    ui_.PlayCue(sndSweep);
    ui_.drawSweep();
    LevelEndRule(m);
}

// ---- the level cycle ----

void Game::TimerTimer() {
    if (m.FState != gsRunning)
        return;
    ui_.setTimer(false);
    --m.FTimeLeft;
    ui_.PaintTimeBar();
    if (m.FTimeLeft == 0) {
        hideTarget();
        m.FState = gsBusy;
        DiscardPiece();
        SweepBoard();
        const std::int32_t n = m.FTimeLeft;
        if (n > 0) {
            ui_.showNextLevelDlg();
            m.FTimeLeft = m.FTimeTotal = nextLevelTicks(n);
            ui_.PaintTimeBar();
            ++m.FLevel;
            ui_.ShowScore();
            DealPiece(m, random_);
            RevealPiece();
            m.FState = gsRunning;
        } else {
            ui_.PlayCue(sndGameOver);
            m.FState = gsOver;
            ui_.showGameOverDlg();
            ui_.highscoreShowModal(m.FScore, 1);
            m.FPiece = PieceTable[0];
        }
    }
    ui_.setTimer(true);
}

GameModel Game::nextLevelOf(GameModel m, RandomSource& random) {
    // As TimerTimer and GiveUpBtnClick go on after the dialog, from the open cells the sweep left.
    m.FTimeLeft = m.FTimeTotal = nextLevelTicks(m.FTimeLeft);
    ++m.FLevel;
    DealPiece(m, random);
    m.FState = gsRunning;
    return m;
}

void Game::GiveUpBtnClick() {
    if (m.FState != gsRunning)
        return;
    ui_.setTimer(false);
    hideTarget();
    m.FState = gsBusy;
    m.FTimeLeft = 0;
    DiscardPiece();
    SweepBoard();
    const std::int32_t n = m.FTimeLeft;
    if (n > 0) {
        ui_.showNextLevelDlg();
        m.FTimeLeft = m.FTimeTotal = nextLevelTicks(n);
        ++m.FLevel;
        ui_.ShowScore();
        DealPiece(m, random_);
        m.FState = gsRunning;
    } else {
        m.FState = gsOver;
        ui_.PlayCue(sndGameOver);
        ui_.showGameOverDlg();
        ui_.highscoreShowModal(m.FScore, 1);
        m.FPiece = PieceTable[0];
    }
    RevealPiece();
    ui_.PaintTimeBar();
    ui_.setTimer(true);
}

void Game::NewBtnClick() {
    ui_.setTimer(false);
    // A paused game with points is a game in progress too: ask before throwing it away.
    if ((m.FState == gsRunning || m.FState == gsPaused) && m.FScore > 0) {
        if (ui_.showGiveUpDlg() != mrYes) {
            ui_.setTimer(true);
            return;
        }
        ui_.highscoreShowModal(m.FScore, 1);
    }
    m.FState = gsBusy;
    hideTarget();
    target = BoardTarget{};
    SetUpGame(m, random_, NewGameTicks);
    ui_.repaintWindow();
    ui_.setTimer(true);
    ui_.setPauseTextVisible(false);
}

void Game::PauseBtnClick() {
    if (m.FState != gsRunning)
        return;
    m.FState = gsPaused;
    hideTarget();
    ui_.setTimer(false);
    ui_.boxPaint();
    ui_.setPauseTextVisible(true);
}

void Game::PausentextClick() {
    if (m.FState != gsPaused)
        return;
    ui_.setPauseTextVisible(false);
    m.FState = gsRunning;
    ui_.boxPaint();
    ui_.repaintGameButtons();
    ui_.setTimer(true);
}

// ---- keys, activation and quitting ----

void Game::FormKeyDown(int key) {
    switch (key) {
    case vkF5:
        leftBtnClick();
        break;
    case vkF6:
        rightBtnClick();
        break;
    case vkF7:
        horizBtnClick();
        break;
    case vkF8:
        vertbtnClick();
        break;
    case vkF9:
        BlastBtnClick();
        break;
    case vkF10:
        GiveUpBtnClick();
        break;
    default:
        break;
    }
}

void Game::FormActivate() {
    if (!FirstActivation)
        return;
    FirstActivation = false;
    ui_.showFreewareDlg();
    ui_.setTimer(true);
}

bool Game::FormCloseQuery() {
    ui_.setTimer(false);
    bool canClose = false;
    // A paused game with points is offered to the list like a running one.
    if (m.FState == gsRunning || (m.FState == gsPaused && m.FScore > 0)) {
        canClose = ui_.showGiveUpDlg() == mrYes;
        if (canClose && m.FScore > 0)
            ui_.highscoreShowModal(m.FScore, 1);
    } else {
        canClose = ui_.showEndGameDlg() == mrYes;
    }
    if (canClose)
        ui_.showFreewareDlg();
    ui_.setTimer(true);
    return canClose;
}

} // namespace parzella
