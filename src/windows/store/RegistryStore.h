#pragma once
#include "core/records/IniStore.h"

#include <string>

namespace parzella::win {

// The settings store in the registry: each section is a key under
// HKEY_CURRENT_USER\<root>\<section>, each value a REG_SZ text exactly as the INI file stores it.
// Every operation opens the key afresh and a write is flushed before it returns, so a crash after a
// write loses nothing. A value of another type or of an unreasonable size reads as damaged (nothing),
// so the shared reading gives its default. A refused write calls refuse() with a message naming the
// key and the value. beginUpdate/endUpdate hold a mutex named after the root, shared by every running
// copy, so no copy writes in the middle of another's read-merge-write of a best score.
class RegistryStore : public IniStore {
public:
    // The longest text read, in UTF-16 code units: a value longer than any the game writes (a best
    // score's name is at most 32767 units) reads as damaged rather than costing time and memory.
    static constexpr unsigned long MaxValueChars = 64 * 1024;

    // root: the key under HKEY_CURRENT_USER; tests pass a key of their own.
    explicit RegistryStore(std::wstring root = L"Software\\Zerebrix\\Parzella\\V2");
    ~RegistryStore() override;
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    const std::wstring& root() const { return root_; }
    // The name of the mutex that guards updates of the store under root, in this session. Held for
    // ten seconds at most: a copy stuck longer is passed by rather than a score lost.
    static std::wstring mutexName(const std::wstring& root);

    std::optional<std::string> readValue(const std::string& section, const std::string& key) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    // The values go into the section's key, opened once, one after the other, then one flush. The
    // registry has no transactions for programs: should it refuse one value, the ones written before
    // it get back what they held, so a best-score list is the old one or the new one, never half of
    // each. Only a crash in the microseconds between two values could leave a mix.
    void WriteStrings(const std::string& section, const Values& values) override;
    void DeleteValue(const std::string& section, const std::string& key) override;

    void beginUpdate() override;
    void endUpdate() override;

private:
    std::wstring root_;
    void* mutex_ = nullptr; // the named mutex's HANDLE, opened on the first beginUpdate
    int updateDepth_ = 0;
};

} // namespace parzella::win
