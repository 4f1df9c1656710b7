#pragma once
// A refused write as this build reports it: the desktop's builds throw SettingsWriteError out of the
// write, the browser's module (built without exceptions) has the store keep the message.
#include "core/records/IniStore.h"

#include <optional>
#include <string>

namespace parzella {

// The message of the refusal `write` met, or nothing when every write it made was done.
template <typename F> std::optional<std::string> refusalOf(IniStore& ini, F write) {
#if PARZELLA_REFUSALS_THROW
    (void)ini;
    try {
        write();
    } catch (const SettingsWriteError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
#else
    const std::size_t before = ini.refusals();
    write();
    std::optional<std::string> kept = ini.takeRefusal();
    return ini.refusals() == before ? std::nullopt : kept;
#endif
}

} // namespace parzella
