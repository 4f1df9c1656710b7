#pragma once
#include "Window.h"

#include <functional>
#include <string>

namespace parzella::win {

// The banner: one line of light yellow text on black moving right to left in an endless loop of
// 1500 steps, one step per 100 ms, also while a dialog is up. A pass starts with the text just beyond
// the right edge and ends when it has left on the left. A left click on it runs onClick.
class ScrollText : public Window {
public:
    static constexpr const wchar_t* ClassName = L"TScrollText";
    static constexpr int Steps = 1500;
    static constexpr int StepMs = 100;

    // The text's left edge at a step: (text width + inner width) x (1 - step / Steps), taken to the
    // nearest whole pixel, minus the text width.
    static int textLeft(int step, int textWidth, int innerWidth);

    void create(HINSTANCE instance, HWND parent, int x, int y, int w, int h, std::function<void()> onClick);
    // Replaces the line: measured again and shown at once; the pass goes on from its step.
    void setLine(const std::wstring& text);
    const std::wstring& line() const { return text_; }
    void setFont(HFONT font);
    // True starts the movement at step 0; false stops it and resets the step.
    void setScroll(bool on);
    int step() const { return step_; }

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void measure();
    void paint(HDC dc);

    std::wstring text_;
    HFONT font_ = nullptr;
    int textWidth_ = 0;
    int textHeight_ = 0;
    int step_ = 0;
    bool scrolling_ = false;
    std::function<void()> onClick_;
};

} // namespace parzella::win
