#pragma once
#include "core/records/IniStore.h"

namespace parzella::web {

// The settings in the browser's localStorage: one item per value of section "common", under the
// value's own name and with the same text as the desktop's file. Another section's value is kept
// under "section/name". A write the browser refuses (quota, storage switched off) is undone and kept
// as a refusal naming the value (takeRefusal), which the game shows once its command is done. The update bracket holds a lock that every tab of the game
// shares (navigator.locks), so two tabs adding a score one after the other lose neither.
class BrowserStore : public IniStore {
public:
    std::optional<std::string> readValue(const std::string& section, const std::string& key) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void DeleteValue(const std::string& section, const std::string& key) override;
    void WriteStrings(const std::string& section, const Values& values) override;
    void beginUpdate() override;
    void endUpdate() override;

private:
    int depth_ = 0;
};

} // namespace parzella::web
