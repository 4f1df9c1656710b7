/*
 * Keeps a fixed table of ten scores with names and moves it between memory and the settings store.
 * A new score goes through offer, which makes room and remembers the rank in FNewRank, then
 * takeName, which fills in the typed name, then save. The name last typed stays in FPlayer and is
 * proposed for the next entry.
 */
#include "HighscoreList.h"

#include "IniStore.h"

namespace parzella {

HighscoreList::HighscoreList() {
    FNames.fill(EmptyName);
}

// "120,Ann,B" gives score 120 and name "Ann,B", since later commas belong to the name. On failure
// both outputs keep their old values.
bool HighscoreList::parseEntry(const std::string& text, std::string& name, std::int32_t& score) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    std::int32_t value = 0;
    if (!IniStore::parseInteger(text.substr(0, comma), value)) return false;
    score = value;
    name = text.substr(comma + 1);
    return true;
}

std::string HighscoreList::entryText(const std::string& name, std::int32_t score) {
    return std::to_string(score) + "," + name;
}

void HighscoreList::load(IniStore& ini) {
    FPlayer = ini.ReadString("common", "player", EmptyName);
    for (int i = 0; i < Size; ++i) {
        const std::string text = ini.ReadString("common", "player" + std::to_string(i), "");
        std::string name;
        std::int32_t score = 0;
        const auto k = static_cast<std::size_t>(i);
        if (!text.empty() && parseEntry(text, name, score)) {
            FNames[k] = name;
            FScores[k] = score;
        } else {
            FNames[k] = EmptyName;
            FScores[k] = 0;
        }
    }
}

// Walking up from the bottom leaves rank at the topmost entry beaten. With 50, 30, 30, 0 and zeros
// below, a score of 30 gets rank 3, behind its equals; a score of 0 beats nothing and is refused.
bool HighscoreList::offer(std::int32_t score) {
    int rank = Size;
    for (int i = Size - 1; i >= 0; --i)
        if (score > FScores[static_cast<std::size_t>(i)]) rank = i;
    if (rank == Size) {
        FNewRank = -1;
        return false;
    }
    // Moves from the bottom up, so each entry is copied down before it is overwritten.
    for (int j = Size - 2; j >= rank; --j) {
        FNames[static_cast<std::size_t>(j + 1)] = FNames[static_cast<std::size_t>(j)];
        FScores[static_cast<std::size_t>(j + 1)] = FScores[static_cast<std::size_t>(j)];
    }
    FNames[static_cast<std::size_t>(rank)] = FPlayer;
    FScores[static_cast<std::size_t>(rank)] = score;
    FNewRank = rank;
    return true;
}

void HighscoreList::clear() {
    FNames.fill(EmptyName);
    FScores.fill(0);
    FPlayer = EmptyName;
    FNewRank = -1;
}

void HighscoreList::takeName(const std::string& name) {
    if (FNewRank < 0) return;
    FPlayer = name;
    FNames[static_cast<std::size_t>(FNewRank)] = name;
}

void HighscoreList::save(IniStore& ini) const {
    ini.WriteString("common", "player", FPlayer);
    for (int i = 0; i < Size; ++i)
        ini.WriteString("common", "player" + std::to_string(i),
                        entryText(FNames[static_cast<std::size_t>(i)], FScores[static_cast<std::size_t>(i)]));
}

void HighscoreList::confirm(IniStore& ini, bool clearAll, const std::string& typedName) {
    // Must precede takeName, which does nothing once clear has dropped the new entry.
    if (clearAll) clear();
    takeName(typedName);
    save(ini);
}

} // namespace parzella
