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
    if (mode != 1) return true;
    entering_ = list_.offer(score);
    return entering_;
}

std::optional<std::string> ScoreEntry::finish(bool ok, bool clearAll, const std::string& typedName) {
    if (!ok && !entering_) return std::nullopt;
    const bool clear = ok && clearAll;
    const std::string name = clear ? std::string(HighscoreList::EmptyName) : typedName;
    entering_ = false;
    try {
        list_.confirm(ini_, clear, name);
    } catch (const std::exception& e) {
        return text::errorMessage(e);
    } catch (...) {
        return std::string(text::get(text::Id::UnexpectedError));
    }
    // A store that keeps its refusals instead of throwing them.
    if (auto kept = ini_.takeRefusal()) return kept;
    return std::nullopt;
}

} // namespace parzella::win
