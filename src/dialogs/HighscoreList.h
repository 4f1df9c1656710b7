#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace parzella {

class IniStore;

// The ten best scores with names, and the name offered for a new entry. Entry 0 is the best. The list
// is never sorted as a whole: its order comes from the insertion rule alone.
class HighscoreList {
public:
    static constexpr int Size = 10;
    static constexpr const char* EmptyName = "Mr. Brain";

    HighscoreList();

    std::array<std::string, Size> FNames;
    std::array<std::int32_t, Size> FScores{};
    std::string FPlayer = EmptyName;
    int FNewRank = -1; // the entry whose name is being entered, or -1

    // Reads "player" and "player0" to "player9" from section "common".
    void load(IniStore& ini);

    // Offers a score, higher is better. It goes in front of the first entry, from the top, that it
    // beats strictly, under the offered name; the last entry drops out. False when it beats none.
    bool offer(std::int32_t score);

    // Every entry empty, the offered name back to the default; a new entry is dropped too.
    void clear();

    // The name typed for the new entry, taken verbatim.
    void takeName(const std::string& name);

    // Writes "player", then "player0" to "player9" as "score,name". A refused write throws and the
    // values after it are not written.
    void save(IniStore& ini) const;

    // What OK does: clears the list when asked, gives a new entry the typed name, then writes all.
    void confirm(IniStore& ini, bool clearAll, const std::string& typedName);

    // "score,name", split at the first comma; false (an empty entry) when there is no comma or the part
    // before it is not a 32-bit whole number.
    static bool parseEntry(const std::string& text, std::string& name, std::int32_t& score);
    static std::string entryText(const std::string& name, std::int32_t score);
};

} // namespace parzella
