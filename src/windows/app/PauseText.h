#pragma once
#include "Window.h"

#include <functional>
#include <string>

namespace parzella::win {

// The pause text over the field: white bold words over a dark rim, so they read on every pattern,
// on the field's own pixels (the window paints them beneath the words). A left click on it goes on
// with the game, as one on the field does.
class PauseText : public Window {
public:
    static constexpr const wchar_t* ClassName = L"TPausentext";
    static constexpr int HaloRadius = 2; // layout pixels

    // behind: draws what the field shows under the text into the given DC, in device pixels.
    void create(HINSTANCE instance, HWND parent, std::function<void(HDC)> behind,
                std::function<void()> onClick);
    void setText(const std::wstring& text);
    void setFont(HFONT font, int scale);
    void repaint();

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void paint(HDC dc);

    std::wstring text_;
    HFONT font_ = nullptr;
    int scale_ = 1;
    std::function<void(HDC)> behind_;
    std::function<void()> onClick_;
};

} // namespace parzella::win
