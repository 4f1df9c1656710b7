#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct IAccPropServices;

namespace parzella::win {

// What a screen reader learns of a control beyond its window text (which is its name): its role,
// its description and its state, through Windows' annotation of the standard accessible objects
// (MSAA). Where that service is missing, nothing happens: the names stay.
//
// Reaching the service loads the accessibility libraries, which costs the start more than the rest
// of the window: until connect() (after the first show) the annotations are only kept, and connect()
// hands them over.
class Annotations {
public:
    Annotations() = default;
    ~Annotations();
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    void connect();
    bool available() const { return services_ != nullptr; }
    void setRole(HWND hwnd, long role);
    void setState(HWND hwnd, long state);
    // Sets the description and tells listeners it changed, when it did.
    void setDescription(HWND hwnd, const std::wstring& text);

private:
    enum class Kind { Role, State, Description };
    struct Kept {
        HWND hwnd;
        Kind kind;
        long number;
        std::wstring text;
    };
    void keep(HWND hwnd, Kind kind, long number, const std::wstring& text);

    IAccPropServices* services_ = nullptr;
    bool connected_ = false;
    std::vector<Kept> kept_; // the newest of each control's role, state and description
};

} // namespace parzella::win
