// Long seeded games of random commands, with the rules that must hold after every one of them.
// A failure names its seed; set PARZELLA_GAME_SEED to that number to replay just that game.
#include "GameFixture.h"
#include "core/game/SavedGame.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

namespace parzella::test {
namespace {

// The highest catalogue entry DealPiece may draw for a board with `open` open cells.
int rangeFor(int open) {
    return open > 100 ? 35 : open > 60 ? 30 : open > 37 ? 24 : open > 25 ? 17 : 9;
}
int maxStonesFor(int open) {
    return open > 100 ? 9 : open > 60 ? 7 : open > 37 ? 6 : open > 25 ? 5 : 4;
}

// Answers every question at random and checks each new piece as it is shown.
class RandomFrontend : public GameFrontend {
public:
    explicit RandomFrontend(std::mt19937_64& rng) : rng_(rng) {}
    void watch(const GameModel& model) { m_ = &model; }

    std::string fault;
    long placements = 0, sweeps = 0, cleared = 0, gameOvers = 0, refusals = 0;

    void PlayCue(int cue) override {
        refusals += cue == sndRefuse;
        gameOvers += cue == sndGameOver;
    }
    void drawPlace(int, int) override { ++placements; }
    void drawDiscard() override {}
    void drawReveal() override { checkShownPiece("drawReveal"); }
    void drawSweep() override {
        ++sweeps;
        cleared += CountFree(m_->FBoard) == 0;
    }
    void boxPaint() override {}
    void PaintPreview() override {}
    void PaintTimeBar() override {}
    void ShowScore() override {}
    void repaintWindow() override { checkShownPiece("repaintWindow"); }
    void repaintGameButtons() override {}
    void setPauseTextVisible(bool) override {}
    void setTimer(bool) override {}
    int showGiveUpDlg() override { return answer(); }
    int showEndGameDlg() override { return answer(); }
    void showNextLevelDlg() override {}
    void showGameOverDlg() override {}
    void showFreewareDlg() override {}
    void highscoreShowModal(int score, int mode) override {
        if (score < 0 || mode != 1) note("offered " + std::to_string(score) + "," + std::to_string(mode));
    }

private:
    int answer() {
        const int r = int(rng_() % 20);
        return r < 9 ? mrYes : r < 17 ? mrCancel : r < 19 ? mrNone : mrOk;
    }
    // Every piece shown after a deal has as many stones as the open cells allow.
    void checkShownPiece(const char* where) {
        const int stones = stoneCount(m_->FPiece);
        if (m_->FState == gsOver) {
            if (stones != 0) note(std::string(where) + " after game over shows a piece");
            return;
        }
        const int open = CountFree(m_->FBoard);
        if (stones < 1 || stones > maxStonesFor(open))
            note(std::string(where) + ": " + std::to_string(stones) + " stones dealt for " +
                 std::to_string(open) + " open cells");
    }
    void note(const std::string& what) {
        if (fault.empty()) fault = what;
    }

    std::mt19937_64& rng_;
    const GameModel* m_ = nullptr;
};

// Deals from a seeded generator and checks each range asked for against the open cells.
class CheckedRandom : public RandomSource {
public:
    CheckedRandom(std::uint64_t seed, std::string& fault) : inner_(seed), fault_(fault) {}
    void watch(const GameModel& model) { m_ = &model; }
    int below(int n) override {
        const int open = CountFree(m_->FBoard);
        if (n != rangeFor(open) && fault_.empty())
            fault_ = "dealt from 1.." + std::to_string(n) + " with " + std::to_string(open) + " open cells";
        return inner_.below(n);
    }
    RandomState state() const { return inner_.state(); }

private:
    SeededRandom inner_;
    const GameModel* m_ = nullptr;
    std::string& fault_;
};

std::string invariantFault(const GameModel& m) {
    if (m.FScore < 0) return "negative score";
    if (m.FTimeLeft < 0 || m.FTimeLeft > m.FTimeTotal) return "time left outside 0..total";
    if (m.FLevel < 1) return "level below 1";
    for (auto cell : m.FBoard.cells)
        if (cell != cellFree && cell != cellCovered && cell != cellRemoved)
            return "unknown cell code " + std::to_string(cell);
    const int stones = stoneCount(m.FPiece);
    switch (m.FState) {
    case gsRunning:
    case gsPaused:
        if (CountFree(m.FBoard) < 1) return "a level in play without an open cell";
        if (stones < 1 || stones > 9) return "a level in play with " + std::to_string(stones) + " stones";
        break;
    case gsOver:
        if (countCells(m.FBoard, cellRemoved) != BoardCells) return "game over with cells left";
        if (stones != 0) return "game over with a piece";
        break;
    default:
        return "left busy after a command";
    }
    return {};
}

struct Totals {
    long placements = 0, sweeps = 0, cleared = 0, gameOvers = 0, refusals = 0;
};

// Plays `commands` random commands and stops at the first broken rule.
void playRandomGame(std::uint64_t seed, int commands, Totals& totals) {
    std::mt19937_64 rng(seed ^ 0x9e3779b97f4a7c15ULL);
    std::string fault;
    RandomFrontend ui(rng);
    CheckedRandom random(seed, fault);
    Game game(ui, random);
    ui.watch(game.m);
    random.watch(game.m);

    game.firstGameSetup();
    game.FormActivate();

    auto pick = [&rng](int n) { return int(rng() % std::uint64_t(n)); };
    for (int i = 0; i < commands; ++i) {
        std::ostringstream command;
        const int kind = pick(200);
        if (kind < 60) {
            const int b = pick(20);
            const MouseButton button = b < 12   ? MouseButton::Left
                                       : b < 15 ? MouseButton::Middle
                                                : MouseButton::Right;
            const char* buttonName = b < 12 ? "left" : b < 15 ? "middle" : "right";
            const KeyModifiers mods{pick(2) == 1, pick(2) == 1, pick(2) == 1};
            int x, y;
            std::vector<std::pair<int, int>> fitting;
            if (pick(10) < 3) // a player who looks for a place where the piece fits
                for (int c = 1; c <= BoardColumns; ++c)
                    for (int r = 1; r <= BoardRows; ++r)
                        if (game.fits(c, r)) fitting.emplace_back(c, r);
            if (!fitting.empty()) {
                const auto [c, r] = fitting[static_cast<std::size_t>(pick(int(fitting.size())))];
                x = 20 * c + pick(20);
                y = 20 * r + 20 + pick(20);
            } else if (pick(10) < 7) { // somewhere on the board
                x = 20 + pick(400);
                y = 40 + pick(300);
            } else { // anywhere, off the board too
                x = -60 + pick(640);
                y = -60 + pick(480);
            }
            command << "boxMouseDown(" << buttonName << ", shift " << mods.shift << " ctrl " << mods.ctrl
                    << " alt " << mods.alt << ", " << x << ", " << y << ")";
            game.boxMouseDown(button, mods, x, y);
        } else if (kind < 76) {
            command << "turn " << kind % 4;
            switch (kind % 4) {
            case 0:
                game.rightBtnClick();
                break;
            case 1:
                game.leftBtnClick();
                break;
            case 2:
                game.horizBtnClick();
                break;
            default:
                game.vertbtnClick();
            }
        } else if (kind < 86) {
            command << "BlastBtnClick";
            game.BlastBtnClick();
        } else if (kind < 160) {
            command << "TimerTimer";
            game.TimerTimer();
        } else if (kind < 164) {
            command << "GiveUpBtnClick";
            game.GiveUpBtnClick();
        } else if (kind < 168) {
            command << "PauseBtnClick";
            game.PauseBtnClick();
        } else if (kind < 175) {
            command << "PausentextClick";
            game.PausentextClick();
        } else if (kind < 177) {
            command << "NewBtnClick";
            game.NewBtnClick();
        } else if (kind < 195) {
            const int key = pick(3) == 0 ? int(rng() % 1000) - 100 : 110 + pick(16);
            command << "FormKeyDown(" << key << ")";
            game.FormKeyDown(key);
        } else if (kind < 197) {
            command << "FormActivate";
            game.FormActivate();
        } else {
            command << "FormCloseQuery";
            game.FormCloseQuery();
        }

        if (fault.empty()) fault = ui.fault;
        if (fault.empty()) fault = invariantFault(game.m);
        // Every game in play can be kept and comes back the same: the reader refuses no game the
        // rules reach. (Every tenth command is enough to meet every kind of state many times.)
        if (fault.empty() && i % 10 == 0)
            if (const auto kept = SavedGame::of(game.m, random.state())) {
                const auto back = readSavedGame(savedGameText(*kept));
                if (!back)
                    fault = "the kept game is refused:\n" + savedGameText(*kept);
                else if (!(*back == *kept))
                    fault = "the kept game came back changed";
            }
        if (!fault.empty()) {
            ADD_FAILURE() << "after command " << i << ", " << command.str() << ": " << fault << "\n"
                          << modelText(game.m);
            return;
        }
    }
    totals.placements += ui.placements;
    totals.sweeps += ui.sweeps;
    totals.cleared += ui.cleared;
    totals.gameOvers += ui.gameOvers;
    totals.refusals += ui.refusals;
}

const char* chosenSeed() {
    const char* chosen = std::getenv("PARZELLA_GAME_SEED");
    return chosen != nullptr && *chosen != '\0' ? chosen : nullptr;
}

TEST(RandomGame, RulesHoldAfterEveryCommand) {
    const std::vector<std::uint64_t> seeds =
        chosenSeed() != nullptr ? std::vector<std::uint64_t>{std::strtoull(chosenSeed(), nullptr, 10)}
                                : std::vector<std::uint64_t>{20240611, 1, 2, 3, 987654321};
    Totals totals;
    for (std::uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed) +
                     " (replay with PARZELLA_GAME_SEED=" + std::to_string(seed) + ")");
        playRandomGame(seed, 100000, totals);
    }
    std::printf("random games: %ld placements, %ld refused, %ld level ends (%ld cleared), %ld game overs\n",
                totals.placements, totals.refusals, totals.sweeps, totals.cleared, totals.gameOvers);
    if (chosenSeed() != nullptr) return; // a replay; the figures below hold for the default games
    // The games must have been played, not merely refused: placements, level ends of both kinds, game overs.
    EXPECT_GT(totals.placements, 1000);
    EXPECT_GT(totals.refusals, 1000);
    EXPECT_GT(totals.sweeps, 20);
    EXPECT_GT(totals.cleared, 5);
    EXPECT_GT(totals.gameOvers, 5);
}

} // namespace
} // namespace parzella::test
