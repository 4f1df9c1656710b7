#pragma once
#include "Window.h"

#include <string>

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

// A line of text on the window's face, in the font it is given: the score line. Its window text is
// what it shows, so a screen reader reads the same.
class Label : public Window {
public:
    static constexpr const wchar_t* ClassName = L"TLabel";
    void create(HINSTANCE instance, HWND parent);
    void setFont(HFONT font);
    // Shows the text at once.
    void setText(const std::wstring& text);

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HFONT font_ = nullptr;
};

} // namespace parzella::win
