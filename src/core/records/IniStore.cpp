#include "IniStore.h"

#include <charconv>

namespace parzella {

bool IniStore::parseInteger(const std::string& text, std::int32_t& out) {
    // Surrounding blanks are tolerated, as a hand-edited file may have them; anything else is not a number.
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos)
        return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // One sign at most: "+-1" holds no whole number.
    if (*first == '+' && ++first != last && *first == '-')
        return false;
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v, 10);
    if (ec != std::errc() || ptr != last)
        return false;
    out = v;
    return true;
}

void IniStore::refuse(const std::string& message) {
    ++refusals_;
#if PARZELLA_REFUSALS_THROW
    throw SettingsWriteError(message);
#else
    if (!refusal_)
        refusal_ = message;
#endif
}

std::optional<std::string> IniStore::takeRefusal() {
    std::optional<std::string> out;
    out.swap(refusal_);
    return out;
}

void IniStore::WriteStrings(const std::string& section, const Values& values) {
    // Up to the first refused value, as a throw would stop there.
    const std::size_t before = refusals_;
    for (const auto& [key, value] : values) {
        WriteString(section, key, value);
        if (refusals_ != before)
            return;
    }
}

std::string IniStore::ReadString(const std::string& section, const std::string& key, const std::string& def) {
    return readValue(section, key).value_or(def);
}

std::int32_t IniStore::ReadInteger(const std::string& section, const std::string& key, std::int32_t def) {
    const auto text = readValue(section, key);
    std::int32_t v = def;
    if (!text || !parseInteger(*text, v))
        return def;
    return v;
}

bool IniStore::ReadBool(const std::string& section, const std::string& key, bool def) {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniStore::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniStore::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::optional<std::string> MemoryIniStore::readValue(const std::string& section, const std::string& key) {
    auto it = values.find(section + "/" + key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

void MemoryIniStore::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    if (refuseWrites)
        return refuse("Cannot write the value \"" + key + "\" in section \"" + section + "\"");
    values[section + "/" + key] = value;
}

void MemoryIniStore::DeleteValue(const std::string& section, const std::string& key) {
    if (refuseWrites)
        return refuse("Cannot delete the value \"" + key + "\" in section \"" + section + "\"");
    values.erase(section + "/" + key);
}

} // namespace parzella
