#include "RegistryStore.h"

#include "core/text/Texts.h"
#include "windows/WideText.h"

#include <windows.h>

#include <vector>

namespace parzella::win {

namespace {

// Closes a key on every way out.
class Key {
public:
    Key() = default;
    ~Key() {
        if (h_) RegCloseKey(h_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &h_; }
    HKEY get() const { return h_; }

private:
    HKEY h_ = nullptr;
};

std::wstring sectionPath(const std::wstring& root, const std::string& section) {
    return root + L"\\" + widen(section);
}

// The key as a player finds it in the registry editor, for the error box.
std::string keyName(const std::wstring& root, const std::string& section) {
    return "HKEY_CURRENT_USER\\" + narrow(sectionPath(root, section));
}

// A long value (a best-score name may be thousands of characters) is cut for the error box, never
// in the middle of a character.
std::string shortened(const std::string& value) {
    constexpr std::size_t keep = 77;
    if (value.size() <= 80) return value;
    std::size_t end = keep;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return value.substr(0, end) + "...";
}

// The system's own words for an error code, in the user's language.
std::string systemWords(LONG code) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring words = n && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!words.empty() &&
           (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' || words.back() == L'.'))
        words.pop_back();
    return words.empty() ? std::to_string(code) : narrow(words);
}

std::string writeRefusal(const std::wstring& root, const std::string& section, const std::string& key,
                         const std::string& value, LONG code) {
    return text::filled(
        text::get(text::Id::WriteFailedBecause),
        {text::filled(text::get(text::Id::CannotWrite), {key, shortened(value), keyName(root, section)}),
         systemWords(code)});
}

std::string deleteRefusal(const std::wstring& root, const std::string& section, const std::string& key,
                          LONG code) {
    return text::filled(
        text::get(text::Id::WriteFailedBecause),
        {text::filled(text::get(text::Id::CannotDelete), {key, keyName(root, section)}), systemWords(code)});
}

// What a value held before a write, so a refused write of several can put it back.
struct Previous {
    bool existed = false;
    DWORD type = 0;
    std::vector<BYTE> bytes;
};

Previous previousValue(HKEY key, const std::wstring& name) {
    Previous p;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &p.type, nullptr, &size) != ERROR_SUCCESS) return p;
    // A value too long to be read is damaged; undoing a write over it removes it, which reads the same.
    if (size > (RegistryStore::MaxValueChars + 1) * sizeof(wchar_t)) return Previous{};
    p.bytes.resize(size);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &p.type, p.bytes.data(), &size) != ERROR_SUCCESS)
        return Previous{};
    p.bytes.resize(size);
    p.existed = true;
    return p;
}

LONG setText(HKEY key, const std::wstring& name, const std::string& value) {
    const std::wstring text = widen(value);
    // The stored size counts the terminating zero.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

} // namespace

std::wstring RegistryStore::mutexName(const std::wstring& root) {
    // A mutex name may hold no backslash after its namespace.
    std::wstring name = L"Local\\Zerebrix.Parzella.Store:";
    for (wchar_t c : root)
        name += c == L'\\' ? L'/' : c;
    return name;
}

RegistryStore::RegistryStore(std::wstring root) : root_(std::move(root)) {}

RegistryStore::~RegistryStore() {
    if (mutex_) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
}

std::optional<std::string> RegistryStore::readValue(const std::string& section, const std::string& key) {
    Key k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sectionPath(root_, section).c_str(), 0, KEY_QUERY_VALUE, k.out()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring name = widen(key);
    // The size first, without the data: a value of another type or one too long to be the game's is
    // damaged and never read into memory. RRF_RT_REG_SZ refuses every other type; with RRF_NOEXPAND also
    // REG_EXPAND_SZ, whose expansion would not be the text stored.
    constexpr DWORD limit = (RegistryStore::MaxValueChars + 1) * sizeof(wchar_t);
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD size = 0;
        if (RegGetValueW(k.get(), nullptr, name.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, nullptr,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        if (size > limit) return std::nullopt;
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LONG r = RegGetValueW(k.get(), nullptr, name.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                                    text.data(), &got);
        if (r == ERROR_MORE_DATA) continue; // another copy wrote a longer text in between
        if (r != ERROR_SUCCESS) return std::nullopt;
        text.resize(got / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        // A zero inside the text is no text the game wrote (an INI file cannot hold one either).
        if (text.find(L'\0') != std::wstring::npos) return std::nullopt;
        return narrow(text);
    }
    return std::nullopt;
}

void RegistryStore::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
    WriteStrings(section, {{key, value}});
}

void RegistryStore::WriteStrings(const std::string& section, const Values& values) {
    if (values.empty()) return;
    // Undone on a refusal, as the header says: the registry's transacted calls are deprecated, and
    // absent under Wine.
    Key k;
    LONG r =
        RegCreateKeyExW(HKEY_CURRENT_USER, sectionPath(root_, section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, k.out(), nullptr);
    if (r != ERROR_SUCCESS)
        return refuse(writeRefusal(root_, section, values.front().first, values.front().second, r));
    std::vector<std::pair<std::wstring, Previous>> written;
    written.reserve(values.size());
    for (const auto& [key, value] : values) {
        const std::wstring name = widen(key);
        Previous before = values.size() > 1 ? previousValue(k.get(), name) : Previous{};
        r = setText(k.get(), name, value);
        if (r != ERROR_SUCCESS) {
            for (auto it = written.rbegin(); it != written.rend(); ++it) {
                if (it->second.existed)
                    RegSetValueExW(k.get(), it->first.c_str(), 0, it->second.type, it->second.bytes.data(),
                                   static_cast<DWORD>(it->second.bytes.size()));
                else
                    RegDeleteValueW(k.get(), it->first.c_str());
            }
            RegFlushKey(k.get());
            return refuse(writeRefusal(root_, section, key, value, r));
        }
        written.emplace_back(name, std::move(before));
    }
    // A crash of the program loses no value the registry took; the flush guards against one of the
    // whole system right after a best score.
    r = RegFlushKey(k.get());
    if (r != ERROR_SUCCESS)
        return refuse(writeRefusal(root_, section, values.front().first, values.front().second, r));
}

void RegistryStore::DeleteValue(const std::string& section, const std::string& key) {
    const std::wstring path = sectionPath(root_, section);
    const std::wstring name = widen(key);
    {
        // Nothing to delete is nothing to refuse, even where the key is read-only.
        Key probe;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, probe.out()) !=
                ERROR_SUCCESS ||
            RegQueryValueExW(probe.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                ERROR_FILE_NOT_FOUND)
            return;
    }
    Key k;
    LONG r = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, k.out());
    if (r == ERROR_SUCCESS) {
        r = RegDeleteValueW(k.get(), name.c_str());
        if (r == ERROR_FILE_NOT_FOUND) return;
        if (r == ERROR_SUCCESS) r = RegFlushKey(k.get());
    }
    if (r != ERROR_SUCCESS) refuse(deleteRefusal(root_, section, key, r));
}

void RegistryStore::beginUpdate() {
    if (updateDepth_++ > 0) return;
    HANDLE m = CreateMutexW(nullptr, FALSE, mutexName(root_).c_str());
    if (!m) return; // no mutex to be had: the update goes ahead unguarded rather than not at all
    // A copy holds the mutex for one read and write, milliseconds. WAIT_ABANDONED: a copy was killed
    // while holding it, and the mutex is ours now. A copy that holds it longer than this is stuck;
    // the write goes ahead rather than being lost.
    const DWORD w = WaitForSingleObject(m, 10000);
    if (w == WAIT_OBJECT_0 || w == WAIT_ABANDONED)
        mutex_ = m;
    else
        CloseHandle(m);
}

void RegistryStore::endUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    if (mutex_) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
        mutex_ = nullptr;
    }
}

} // namespace parzella::win
