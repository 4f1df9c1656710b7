#include "RegistryStore.h"

namespace parzella::win {

RegistryStore::RegistryStore(std::wstring root) : root_(std::move(root)) {}
RegistryStore::~RegistryStore() = default;

std::optional<std::string> RegistryStore::readValue(const std::string&, const std::string&) {
    return std::nullopt;
}
void RegistryStore::WriteString(const std::string&, const std::string&, const std::string&) {}
void RegistryStore::WriteStrings(const std::string& section, const Values& values) {
    IniStore::WriteStrings(section, values);
}
void RegistryStore::DeleteValue(const std::string&, const std::string&) {}
void RegistryStore::beginUpdate() {}
void RegistryStore::endUpdate() {}

} // namespace parzella::win
