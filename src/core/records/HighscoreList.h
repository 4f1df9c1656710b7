#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace parzella {

class IniStore;

// The ten best scores with names, and the name offered for a new entry. Entry 0 is the best. The list
// is never sorted as a whole: its order comes from the insertion rule alone.
class HighscoreList {
public:
    static constexpr int Size = 10;
    static constexpr const char* EmptyName = "Mr. Brain";
    // The longest name the name box takes, in UTF-16 code units; longer stored names are cut to it.
    static constexpr std::size_t MaxNameLength = 32767;

    HighscoreList();

    std::array<std::string, Size> FNames;
    std::array<std::int32_t, Size> FScores{};
    std::string FPlayer = EmptyName;
    int FNewRank = -1; // the entry whose name is being entered, or -1

    // Reads "player" and "player0" to "player9" from section "common".
    void load(IniStore& ini);

    // Reads the stored entries again, so that scores another running copy of the game wrote since are
    // kept, and puts back the entries this list made that are not written yet, the entry being named
    // among them. The offered name stays.
    void refresh(IniStore& ini);

    // Offers a score, higher is better. It goes in front of the first entry, from the top, that it
    // beats strictly, under the offered name; the last entry drops out. False when it beats none.
    bool offer(std::int32_t score);

    // Every entry empty, the offered name back to the default; a new entry is dropped too.
    void clear();

    // The name typed for the new entry, taken verbatim.
    void takeName(const std::string& name);

    // Writes "player", then "player0" to "player9" as "score,name", all in one write. A refused
    // write (thrown or kept by the store) leaves this list's new entries to be written with the next.
    void save(IniStore& ini);

    // What OK does: clears the list when asked, or else reads it again (refresh); gives a new entry the
    // typed name, then writes all. The store is held for the whole read and write.
    void confirm(IniStore& ini, bool clearAll, const std::string& typedName);

    // A name as the name box would hold it: at most MaxNameLength UTF-16 code units, never half a
    // character.
    static std::string cutName(const std::string& name);

    // "score,name", split at the first comma; false (an empty entry) when there is no comma or the part
    // before it is not a 32-bit whole number.
    static bool parseEntry(const std::string& text, std::string& name, std::int32_t& score);
    static std::string entryText(const std::string& name, std::int32_t score);

private:
    // Entries this list put in since the last write, in the order offered; the one the name box
    // names stays here after the write, so that OK again renames it where it now stands.
    struct Own {
        std::int32_t score;
        std::string name;
        bool saved;
    };
    std::vector<Own> own_;
    int named_ = -1; // index in own_ of the entry FNewRank names, or -1
    void loadEntries(IniStore& ini);
    int insert(std::int32_t score, const std::string& name);
};

} // namespace parzella
