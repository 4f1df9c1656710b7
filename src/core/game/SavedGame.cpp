#include "SavedGame.h"

#include <array>
#include <limits>
#include <vector>

namespace parzella {

namespace {

constexpr std::string_view Header = "Parzella game 1";

char cellChar(std::uint8_t code) {
    return code == cellFree ? '.' : code == cellCovered ? 'X' : '#';
}

// A whole number as the writer writes it: digits only, no sign, no leading zero, at most `max`.
std::optional<std::uint64_t> number(std::string_view s, std::uint64_t max) {
    if (s.empty() || s.size() > 19 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
    std::uint64_t v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    if (v > max) return std::nullopt;
    return v;
}

// "key value": the value after the key and one blank; empty, which no value is, when the line has
// another key.
std::string_view after(std::string_view line, std::string_view key) {
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') return {};
    return line.substr(key.size() + 1);
}

// Two numbers separated by one blank.
std::optional<std::array<std::uint64_t, 2>> pair(std::string_view s, std::uint64_t max0, std::uint64_t max1) {
    const auto blank = s.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto a = number(s.substr(0, blank), max0);
    const auto b = number(s.substr(blank + 1), max1);
    if (!a || !b) return std::nullopt;
    return std::array<std::uint64_t, 2>{*a, *b};
}

// A piece a game can hold: a catalogue entry as dealt (never the empty one), turned and mirrored
// any number of times.
bool reachablePiece(const TPiece& p) {
    for (std::size_t entry = 1; entry < PieceTable.size(); ++entry) {
        TPiece q = PieceTable[entry];
        for (int turn = 0; turn < 4; ++turn) {
            if (q == p || mirroredLeftRight(q) == p) return true;
            q = turnedClockwise(q);
        }
    }
    return false;
}

// The ticks a level starts with: the first game's, a new game's, or six a cell the level has open.
bool levelTicksFit(std::int32_t level, std::int32_t total, int lost) {
    if (level == 1) return lost == 0 && (total == 1850 || total == 1810);
    return total == 6 * (BoardCells - lost) + 10;
}

} // namespace

std::optional<SavedGame> SavedGame::of(const GameModel& m, RandomState random) {
    if (m.FState != gsRunning && m.FState != gsPaused) return std::nullopt;
    return SavedGame{m.FLevel, m.FScore, m.FTimeLeft, m.FTimeTotal, m.FPiece, m.FBoard, random};
}

void SavedGame::restoreInto(GameModel& m) const {
    m.FState = gsPaused;
    m.FLevel = level;
    m.FScore = score;
    m.FTimeLeft = timeLeft;
    m.FTimeTotal = timeTotal;
    m.FPiece = piece;
    m.FBoard = board;
}

std::uint32_t savedGameCheck(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char ch : text) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return h;
}

std::string savedGameText(const SavedGame& g) {
    std::string out;
    out += Header;
    out += "\nlevel " + std::to_string(g.level);
    out += "\nscore " + std::to_string(g.score);
    out += "\ntime " + std::to_string(g.timeLeft) + " " + std::to_string(g.timeTotal);
    out += "\npiece";
    for (int y = -1; y <= 1; ++y) {
        out += ' ';
        for (int x = -1; x <= 1; ++x)
            out += g.piece[static_cast<std::size_t>(pieceByte(x, y))] != 0 ? 'X' : '.';
    }
    out += "\nboard\n";
    for (int r = 1; r <= BoardRows; ++r) {
        for (int c = 1; c <= BoardColumns; ++c)
            out += cellChar(g.board.at(c, r));
        out += '\n';
    }
    out += "random " + std::to_string(g.random.seed) + " " + std::to_string(g.random.drawn) + "\n";
    // Eight hex digits, by hand: printf's machinery would be most of the browser module's growth.
    const std::uint32_t check = savedGameCheck(out);
    out += "check ";
    for (int shift = 28; shift >= 0; shift -= 4)
        out += "0123456789abcdef"[(check >> shift) & 0xf];
    out += '\n';
    return out;
}

std::optional<SavedGame> readSavedGame(std::string_view text) {
    // Lines end in a line feed, the last one too; nothing follows the check line.
    if (text.empty() || text.back() != '\n') return std::nullopt;
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    constexpr std::size_t LineCount = 6 + BoardRows + 2;
    if (lines.size() != LineCount || lines[0] != Header || lines[5] != "board") return std::nullopt;

    // The check first: a text damaged anywhere is refused before any of it is looked at.
    const std::string_view checkLine = lines.back();
    const auto check = after(checkLine, "check");
    if (check.size() != 8) return std::nullopt;
    std::uint32_t stated = 0;
    for (char ch : check) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return std::nullopt;
        stated = stated * 16 + static_cast<std::uint32_t>(ch <= '9' ? ch - '0' : ch - 'a' + 10);
    }
    if (stated != savedGameCheck(text.substr(0, text.size() - checkLine.size() - 1))) return std::nullopt;

    constexpr auto IntMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    SavedGame g;
    const auto level = number(after(lines[1], "level"), IntMax);
    const auto score = number(after(lines[2], "score"), IntMax);
    const auto time = pair(after(lines[3], "time"), IntMax, IntMax);
    const auto random = pair(after(lines[6 + BoardRows], "random"), std::numeric_limits<std::uint32_t>::max(),
                             MaxRandomWords);
    if (!level || !score || !time || !random) return std::nullopt;
    g.level = static_cast<std::int32_t>(level.value());
    g.score = static_cast<std::int32_t>(score.value());
    g.timeLeft = static_cast<std::int32_t>(time.value()[0]);
    g.timeTotal = static_cast<std::int32_t>(time.value()[1]);
    g.random = RandomState{static_cast<std::uint32_t>(random.value()[0]), random.value()[1]};

    const auto piece = after(lines[4], "piece");
    if (piece.size() != 11 || piece[3] != ' ' || piece[7] != ' ') return std::nullopt;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            const char ch = piece[static_cast<std::size_t>(4 * (y + 1) + (x + 1))];
            if (ch != 'X' && ch != '.') return std::nullopt;
            g.piece[static_cast<std::size_t>(pieceByte(x, y))] = ch == 'X' ? 1 : 0;
        }

    int open = 0;
    int lost = 0;
    for (int r = 1; r <= BoardRows; ++r) {
        const std::string_view row = lines[static_cast<std::size_t>(5 + r)];
        if (row.size() != BoardColumns) return std::nullopt;
        for (int c = 1; c <= BoardColumns; ++c) {
            const char ch = row[static_cast<std::size_t>(c - 1)];
            if (ch == '.') {
                g.board.at(c, r) = cellFree;
                ++open;
            } else if (ch == 'X') {
                g.board.at(c, r) = cellCovered;
            } else if (ch == '#') {
                g.board.at(c, r) = cellRemoved;
                ++lost;
            } else {
                return std::nullopt;
            }
        }
    }

    // What a level in play always has: an open cell, a piece of the catalogue, a clock that has
    // not run out and that started with the ticks the level was given; and a generator that has
    // dealt at least the first piece of every level.
    if (g.level < 1 || open == 0 || !reachablePiece(g.piece) || g.timeLeft < 1 || g.timeLeft > g.timeTotal ||
        !levelTicksFit(g.level, g.timeTotal, lost) || g.random.drawn < static_cast<std::uint64_t>(g.level))
        return std::nullopt;
    return g;
}

} // namespace parzella
