#pragma once
#include "Window.h"

namespace parzella::win {

// The toolbar's strip: the window's face with a raised outer bevel, holding the toolbar's buttons and
// the score line.
class Panel : public Window {
public:
    static constexpr const wchar_t* ClassName = L"TPanel";
    void create(HINSTANCE instance, HWND parent, int x, int y, int w, int h);

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

} // namespace parzella::win
