#include "Describe.h"

#include "Texts.h"
#include "core/game/Game.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace parzella::text {

namespace {

// Where the preview's nine squares lie, row by row.
struct Place {
    int x;
    int y;
    Id name;
};
constexpr Place Places[9] = {
    {-1, -1, Id::PlaceTopLeft},   {0, -1, Id::PlaceTop},   {1, -1, Id::PlaceTopRight},
    {-1, 0, Id::PlaceLeft},       {0, 0, Id::PlaceCentre}, {1, 0, Id::PlaceRight},
    {-1, 1, Id::PlaceBottomLeft}, {0, 1, Id::PlaceBottom}, {1, 1, Id::PlaceBottomRight},
};

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += ", ";
        out += p;
    }
    return out;
}

std::string number(std::int64_t n) {
    return std::to_string(n);
}

} // namespace

int wholeSeconds(std::int32_t ticks) {
    return (std::max(ticks, 0) + 9) / 10;
}

std::string pieceDescription(const TPiece& piece) {
    std::vector<std::string> where;
    for (const Place& p : Places)
        if (piece[static_cast<std::size_t>(pieceByte(p.x, p.y))] != 0) where.emplace_back(get(p.name));
    const auto n = where.size();
    if (n == 0) return get(Id::NoPiece);
    const std::string count = n == 1 ? std::string(get(Id::OneStone))
                                     : filled(get(Id::Stones), {number(static_cast<std::int64_t>(n))});
    return count + ": " + joined(where);
}

std::string fieldDescription(const Game& game) {
    const GameModel& m = game.m;
    std::vector<std::string> parts;
    parts.push_back(filled(get(Id::LevelIs), {number(m.FLevel)}));
    parts.push_back(filled(get(Id::ScoreIs), {number(m.FScore)}));
    const int open = CountFree(m.FBoard);
    parts.push_back(open == 1 ? std::string(get(Id::OneOpenCell))
                              : filled(get(Id::OpenCells), {number(open)}));
    if (game.target.shown)
        parts.push_back(filled(get(Id::TargetAt), {number(game.target.c), number(game.target.r)}));
    else
        parts.emplace_back(get(Id::NoTarget));
    switch (m.FState) {
    case gsRunning:
        parts.emplace_back(get(Id::StateRunning));
        break;
    case gsPaused:
        parts.emplace_back(get(Id::StatePaused));
        break;
    case gsOver:
        parts.emplace_back(get(Id::StateOver));
        break;
    case gsBusy:
        break;
    }
    return joined(parts);
}

std::string timeDescription(std::int32_t ticksLeft, std::int32_t ticksTotal) {
    return filled(get(Id::SecondsLeft), {number(wholeSeconds(ticksLeft)), number(wholeSeconds(ticksTotal))});
}

} // namespace parzella::text
