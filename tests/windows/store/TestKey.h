#pragma once
// A registry key of the test's own under HKEY_CURRENT_USER, with raw access to its values, removed
// again afterwards (whatever a test did to its permissions).
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <vector>

namespace parzella::win::testing {

class TestKey {
public:
    explicit TestKey(const std::wstring& name)
        : root_(L"Software\\Zerebrix\\ParzellaTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                name) {
        remove();
    }
    ~TestKey() { remove(); }

    const std::wstring& root() const { return root_; }
    std::wstring section(const std::wstring& s = L"common") const { return root_ + L"\\" + s; }

    // Puts a value of any type into the section, creating it.
    void put(const std::wstring& name, DWORD type, const void* data, DWORD bytes,
             const std::wstring& s = L"common") const {
        HKEY k = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, section(s).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k,
                        nullptr);
        RegSetValueExW(k, name.c_str(), 0, type, static_cast<const BYTE*>(data), bytes);
        RegCloseKey(k);
    }
    void putText(const std::wstring& name, const std::wstring& text) const {
        put(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    struct Raw {
        bool exists = false;
        DWORD type = 0;
        std::vector<BYTE> bytes;
        std::wstring text() const {
            return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                                bytes.size() / sizeof(wchar_t));
        }
    };
    // The value as the registry holds it, type and bytes.
    Raw get(const std::wstring& name, const std::wstring& s = L"common") const {
        Raw raw;
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, section(s).c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS)
            return raw;
        DWORD size = 0;
        if (RegQueryValueExW(k, name.c_str(), nullptr, &raw.type, nullptr, &size) == ERROR_SUCCESS) {
            raw.bytes.resize(size);
            raw.exists = RegQueryValueExW(k, name.c_str(), nullptr, &raw.type, raw.bytes.data(), &size) ==
                         ERROR_SUCCESS;
        }
        RegCloseKey(k);
        return raw;
    }
    bool sectionExists(const std::wstring& s = L"common") const {
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, section(s).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
            return false;
        RegCloseKey(k);
        return true;
    }

    // Lets everybody read the section and nobody write it, as a locked-down machine might.
    void makeReadOnly(const std::wstring& s = L"common") const { setDacl(section(s), L"D:(A;;KR;;;WD)"); }

private:
    static void setDacl(const std::wstring& path, const wchar_t* sddl) {
        HKEY k = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, WRITE_DAC, nullptr, &k,
                            nullptr) != ERROR_SUCCESS)
            return;
        PSECURITY_DESCRIPTOR sd = nullptr;
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr)) {
            RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd);
            LocalFree(sd);
        }
        RegCloseKey(k);
    }

    void remove() const {
        // Full access back on every key first: a test may have left one read-only.
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, root_.c_str(), 0, KEY_READ, &k) == ERROR_SUCCESS) {
            wchar_t name[256];
            for (DWORD i = 0;; ++i) {
                DWORD len = 256;
                if (RegEnumKeyExW(k, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                    break;
                setDacl(root_ + L"\\" + name, L"D:(A;;KA;;;WD)");
            }
            RegCloseKey(k);
        }
        RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, root_.c_str());
        // The tests' common parent stays (in the stage's own prefix): the tests run side by side, and
        // one deleting it in the moment it stood empty took it from under another test that was
        // just creating its key there ("key deleted").
    }

    std::wstring root_;
};

} // namespace parzella::win::testing
