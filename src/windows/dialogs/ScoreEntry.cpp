#include "ScoreEntry.h"

#include "core/records/IniStore.h"
#include "core/text/ErrorMessage.h"
#include "core/text/Texts.h"

#include <exception>

namespace parzella::win {

ScoreEntry::ScoreEntry(IniStore& ini) : ini_(ini) {
    list_.load(ini_);
}

bool ScoreEntry::begin(int score, int mode) {
    entering_ = false;
    list_.refresh(ini_);
    if (mode != 1) {
        entering_ = unsaved_ && list_.FNewRank >= 0;
        return true;
    }
    entering_ = list_.offer(score);
    unsaved_ = false;
    return entering_;
}

std::string ScoreEntry::offeredName() const {
    if (!entering_ || list_.FNewRank < 0) return list_.FPlayer;
    return list_.FNames[static_cast<std::size_t>(list_.FNewRank)];
}

std::optional<std::string> ScoreEntry::finish(bool ok, bool clearAll, const std::string& typedName) {
    if (!ok && !entering_) return std::nullopt;
    const bool clear = ok && clearAll;
    const std::string name = clear ? std::string(HighscoreList::EmptyName) : typedName;
    entering_ = false;
    std::optional<std::string> refused;
    try {
        list_.confirm(ini_, clear, name);
        // A store that keeps its refusals instead of throwing them.
        refused = ini_.takeRefusal();
    } catch (const std::exception& e) {
        refused = text::errorMessage(e);
    } catch (...) {
        refused = std::string(text::get(text::Id::UnexpectedError));
    }
    unsaved_ = refused.has_value() && list_.FNewRank >= 0;
    return refused;
}

} // namespace parzella::win
