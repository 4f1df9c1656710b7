#pragma once
#include "GameModel.h"
#include "Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parzella {

// A game in progress kept as text while the player is away, to be played on where it was: the level,
// the score, the clock, the piece, the board and where the generator stands, so that the game deals
// on exactly as it would have. The background pattern is a setting of its own and not kept here.
//
// The text, one item a line, each line ending in a line feed:
//   Parzella game 1
//   level 3
//   score 120
//   time 512 730           the ticks left and the level's ticks
//   piece .X. XXX ...      the piece's rows, top first, each read left to right
//   board                  then 15 rows of 20 cells: . open, X covered, # lost
//   random 1234567 57      the generator's seed and the words it has given
//   check 0123abcd         FNV-1a of everything above, in hex
// A text read back is outside input: anything damaged, foreign, of another version or holding a game
// the rules cannot reach is refused as a whole.
struct SavedGame {
    std::int32_t level = 1;
    std::int32_t score = 0;
    std::int32_t timeLeft = 0;
    std::int32_t timeTotal = 0;
    TPiece piece{};
    TBoard board{};
    RandomState random;

    bool operator==(const SavedGame&) const = default;

    // The game to keep, when there is one: a level being played or paused.
    static std::optional<SavedGame> of(const GameModel& m, RandomState random);
    // Puts the game into the model, paused (the player comes back to it with a tap); the background
    // pattern stays as it is.
    void restoreInto(GameModel& m) const;
};

// The most words a kept generator may have given: far beyond any game a player plays (a deal takes
// about one word, a level at most some six hundred deals), and a bound on the time a restore takes
// to move the generator on.
constexpr std::uint64_t MaxRandomWords = 10'000'000;

std::string savedGameText(const SavedGame& game);
std::optional<SavedGame> readSavedGame(std::string_view text);

// The value of the check line for the text before it.
std::uint32_t savedGameCheck(std::string_view text);

} // namespace parzella
