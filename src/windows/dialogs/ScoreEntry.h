#pragma once

#include "core/records/HighscoreList.h"

#include <optional>
#include <string>

namespace parzella {
class IniStore;
}

namespace parzella::win {

// What the best-scores dialog does with the list and the store around its showing, apart from any
// window: so the writes and their failures are checked without one.
class ScoreEntry {
public:
    // Reads the list and the offered name.
    explicit ScoreEntry(IniStore& ini);

    // Before a showing: the list is read again (another running copy may have written since), and in
    // mode 1 the score is offered. False when the dialog is not to be shown (the score makes no entry).
    bool begin(int score, int mode);
    // Whether this showing names an entry: a new one, or one whose write was refused, which keeps its
    // name box until a write succeeds. Its row is list().FNewRank.
    bool entering() const { return entering_; }
    // What the name box offers: the name the entry has so far.
    std::string offeredName() const;

    // After the dialog closed. OK clears the list when asked and writes it with the typed name; closed
    // another way, a new entry is still written under the typed name so it is not lost, and nothing is
    // cleared. The store is held for the whole read-merge-write. Returns the error box's message when
    // the store refused the write; the list in memory keeps the change either way.
    std::optional<std::string> finish(bool ok, bool clearAll, const std::string& typedName);

    const HighscoreList& list() const { return list_; }

private:
    IniStore& ini_;
    HighscoreList list_;
    bool entering_ = false;
    bool unsaved_ = false; // the named entry's write was refused
};

} // namespace parzella::win
