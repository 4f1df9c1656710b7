#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace parzella {

// How a refused write is reported. Where the game is built with C++ exceptions (the desktop, the
// tests), it throws SettingsWriteError out of the write. The browser's module is built without them
// (a third smaller, and its first frame 2 ms sooner): there the store keeps the message, the write
// returns undone, and the caller asks takeRefusal() once its command is done.
#ifndef PARZELLA_REFUSALS_THROW
#define PARZELLA_REFUSALS_THROW 1
#endif

// A refused write: the message names the file (or registry key) and the value.
class SettingsWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings store: named text values in sections. A missing value reads as the default; a value
// that is not a whole number reads as the default in ReadInteger and ReadBool. A write that the store
// refuses is reported by refuse() (see above). Every call works on the store afresh: nothing is cached.
class IniStore {
public:
    virtual ~IniStore() = default;

    // The stored text, or nothing when the value is missing or unreadable.
    virtual std::optional<std::string> readValue(const std::string& section, const std::string& key) = 0;
    virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void DeleteValue(const std::string& section, const std::string& key) = 0;

    // Several values in one write: a store on disk replaces them all at once or none of them.
    using Values = std::vector<std::pair<std::string, std::string>>;
    virtual void WriteStrings(const std::string& section, const Values& values);

    // Brackets a read-change-write, so that another running copy of the game cannot write in between.
    // Nests; a store that nobody else shares does nothing.
    virtual void beginUpdate() {}
    virtual void endUpdate() {}

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def);
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def);
    bool ReadBool(const std::string& section, const std::string& key, bool def);
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // The whole number a text holds, or false when it holds none (also on overflow of 32 bits).
    static bool parseInteger(const std::string& text, std::int32_t& out);

    // How many writes were refused through refuse() so far, thrown or kept: where refusals do not
    // throw, a caller compares the count before and after a write to learn whether it was done.
    std::size_t refusals() const { return refusals_; }
    // The message of the first refused write not taken yet, or nothing. Only a store whose refusals
    // do not throw keeps one.
    std::optional<std::string> takeRefusal();

protected:
    // Where a store refuses a write: throws SettingsWriteError with the message, or keeps it (the
    // first one not taken) and returns, the write undone.
    void refuse(const std::string& message);

private:
    std::size_t refusals_ = 0;
    std::optional<std::string> refusal_;
};

// Holds a store's update bracket for a scope.
class IniUpdate {
public:
    explicit IniUpdate(IniStore& ini) : ini_(ini) { ini_.beginUpdate(); }
    ~IniUpdate() { ini_.endUpdate(); }
    IniUpdate(const IniUpdate&) = delete;
    IniUpdate& operator=(const IniUpdate&) = delete;

private:
    IniStore& ini_;
};

// A store in memory, for tests and for a run whose settings cannot be opened.
class MemoryIniStore : public IniStore {
public:
    std::optional<std::string> readValue(const std::string& section, const std::string& key) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void DeleteValue(const std::string& section, const std::string& key) override;

    std::map<std::string, std::string> values; // "section/key" -> text
    bool refuseWrites = false;                 // when set, every write is refused
};

} // namespace parzella
