#include "HighscoreList.h"

#include "IniStore.h"

namespace parzella {

HighscoreList::HighscoreList() {
    FNames.fill(EmptyName);
}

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

std::string HighscoreList::cutName(const std::string& name) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::size_t width = len == 4 ? 2 : 1; // a character beyond U+FFFF takes two units
        if (units + width > MaxNameLength) return name.substr(0, i);
        units += width;
        i += len;
    }
    return name;
}

void HighscoreList::loadEntries(IniStore& ini) {
    for (int i = 0; i < Size; ++i) {
        const std::string text = ini.ReadString("common", "player" + std::to_string(i), "");
        std::string name;
        std::int32_t score = 0;
        const auto k = static_cast<std::size_t>(i);
        if (!text.empty() && parseEntry(text, name, score)) {
            FNames[k] = cutName(name);
            FScores[k] = score;
        } else {
            FNames[k] = EmptyName;
            FScores[k] = 0;
        }
    }
}

void HighscoreList::load(IniStore& ini) {
    FPlayer = cutName(ini.ReadString("common", "player", EmptyName));
    loadEntries(ini);
    own_.clear();
    named_ = -1;
    FNewRank = -1;
}

int HighscoreList::insert(std::int32_t score, const std::string& name) {
    int rank = Size;
    for (int i = Size - 1; i >= 0; --i)
        if (score > FScores[static_cast<std::size_t>(i)]) rank = i;
    if (rank == Size) return -1;
    for (int j = Size - 2; j >= rank; --j) {
        FNames[static_cast<std::size_t>(j + 1)] = FNames[static_cast<std::size_t>(j)];
        FScores[static_cast<std::size_t>(j + 1)] = FScores[static_cast<std::size_t>(j)];
    }
    FNames[static_cast<std::size_t>(rank)] = name;
    FScores[static_cast<std::size_t>(rank)] = score;
    return rank;
}

bool HighscoreList::offer(std::int32_t score) {
    FNewRank = insert(score, FPlayer);
    if (FNewRank < 0) {
        named_ = -1;
        return false;
    }
    own_.push_back({score, FPlayer, false});
    named_ = static_cast<int>(own_.size()) - 1;
    return true;
}

void HighscoreList::refresh(IniStore& ini) {
    loadEntries(ini);
    FNewRank = -1;
    std::vector<Own> kept;
    int named = -1;
    for (std::size_t i = 0; i < own_.size(); ++i) {
        const Own& e = own_[i];
        const bool isNamed = static_cast<int>(i) == named_;
        int rank = -1;
        if (!e.saved) {
            rank = insert(e.score, e.name);
        } else {
            // Written already: find it where the stored list has it now.
            for (int k = 0; k < Size && rank < 0; ++k)
                if (FScores[static_cast<std::size_t>(k)] == e.score && FNames[static_cast<std::size_t>(k)] == e.name)
                    rank = k;
        }
        if (rank < 0) continue; // pushed out by better scores meanwhile
        if (isNamed) {
            FNewRank = rank;
            named = static_cast<int>(kept.size());
        }
        kept.push_back(e);
    }
    own_ = std::move(kept);
    named_ = named;
}

void HighscoreList::clear() {
    FNames.fill(EmptyName);
    FScores.fill(0);
    FPlayer = EmptyName;
    FNewRank = -1;
    own_.clear();
    named_ = -1;
}

void HighscoreList::takeName(const std::string& name) {
    if (FNewRank < 0) return;
    FPlayer = name;
    FNames[static_cast<std::size_t>(FNewRank)] = name;
    if (named_ >= 0) own_[static_cast<std::size_t>(named_)].name = name;
}

void HighscoreList::save(IniStore& ini) {
    IniStore::Values values;
    values.emplace_back("player", FPlayer);
    for (int i = 0; i < Size; ++i)
        values.emplace_back("player" + std::to_string(i),
                            entryText(FNames[static_cast<std::size_t>(i)], FScores[static_cast<std::size_t>(i)]));
    const std::size_t refusedBefore = ini.refusals();
    ini.WriteStrings("common", values);
    // Refused (where that does not throw): every entry stays to be written with the next write.
    if (ini.refusals() != refusedBefore)
        return;
    // Written: only the named entry is still followed, so that OK again finds it.
    std::vector<Own> kept;
    if (named_ >= 0) {
        kept.push_back(own_[static_cast<std::size_t>(named_)]);
        kept.back().saved = true;
    }
    own_ = std::move(kept);
    named_ = own_.empty() ? -1 : 0;
}

void HighscoreList::confirm(IniStore& ini, bool clearAll, const std::string& typedName) {
    IniUpdate update(ini);
    if (clearAll)
        clear();
    else
        refresh(ini);
    takeName(typedName);
    save(ini);
}

} // namespace parzella
