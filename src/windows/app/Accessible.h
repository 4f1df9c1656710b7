#pragma once
#include <windows.h>

#include <string>

struct IAccPropServices;

namespace parzella::win {

// What a screen reader learns of a control beyond its window text (which is its name): its role,
// its description and its state, through Windows' annotation of the standard accessible objects
// (MSAA). Where that service is missing, nothing happens: the names stay.
class Annotations {
public:
    Annotations();
    ~Annotations();
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    bool available() const { return services_ != nullptr; }
    void setRole(HWND hwnd, long role);
    void setState(HWND hwnd, long state);
    // Sets the description and tells listeners it changed, when it did.
    void setDescription(HWND hwnd, const std::wstring& text);

private:
    IAccPropServices* services_ = nullptr;
};

} // namespace parzella::win
