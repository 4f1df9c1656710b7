#pragma once
#include "Canvas.h"
#include "Window.h"

#include <functional>
#include <string>
#include <string_view>

namespace parzella::win {

// A button's picture from resources/buttons/, with its twice as large form for dense screens.
// Drawn at a whole multiple of its pixels: the large form where the scale is even, else the small.
// The large form is read when it is first drawn, so a start at 96 DPI decodes none of them.
class ButtonPicture {
public:
    ButtonPicture() = default;
    // name: "new" reads buttons/new.png and buttons/new@2x.png. With leftHalf, only the left half
    // shows (the sound switch's picture holds its greyed form beside it).
    explicit ButtonPicture(std::string_view name, bool leftHalf = false);
    // The same with its picture at this scale read already (on another thread: readOne).
    ButtonPicture(std::string_view name, bool leftHalf, const draw::Image& one);
    static draw::Image readOne(std::string_view name, bool leftHalf);
    bool isNull() const { return one_.isNull() && two_.isNull(); }
    // Its size in layout pixels.
    int width() const { return w_; }
    int height() const { return h_; }
    // Draws it with its top left corner at device point (x, y) at the given layout scale.
    void draw(HDC dc, int x, int y, int scale) const;

private:
    static draw::Image read(const std::string& path, bool leftHalf);
    const Picture& large() const;

    std::string name_;
    bool leftHalf_ = false;
    Picture one_;
    mutable Picture two_;
    mutable bool twoRead_ = false;
    int w_ = 0, h_ = 0;
};

// A speed button of the game's: a picture, no focus ever (the window keeps every key), a click on
// release inside. Flat ones show a border only while the mouse is over them; a toggle flips its state
// at each click and stays sunk while down. One that lies on the field can be covered: painting the
// field straight to the screen paints over it, and until it is shown again it shows the field's pixels
// and takes no mouse input.
class SpeedButton : public Window {
public:
    enum class Kind { Raised, Flat, Toggle };
    static constexpr const wchar_t* ClassName = L"TSpeedButton";

    // bounds in layout pixels of the parent; face: the text shown when the picture is missing.
    void create(HINSTANCE instance, HWND parent, Kind kind, const draw::Rect& bounds, int scale,
                std::function<void()> onClick);
    void setPicture(ButtonPicture picture) { picture_ = std::move(picture); }
    bool hasPicture() const { return !picture_.isNull(); }
    // The picture stands at the right with a margin of 3 layout pixels instead of the middle.
    void setPictureRight(bool right) { pictureRight_ = right; }
    void setFace(std::wstring face, HFONT font);
    // The plain name a screen reader reads.
    void setName(const std::wstring& name);
    void setScale(int scale);

    bool down() const { return down_; }
    void setDown(bool down);
    bool covered() const { return covered_; }
    // cover: what the button shows while covered, drawn into its own device pixels.
    void setCovered(bool covered);
    void setCoverPainter(std::function<void(HDC)> paint) { coverPainter_ = std::move(paint); }

    // Repaints at once.
    void repaint();
    // The same as a click on it (the keys' commands).
    void click();

protected:
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void paint(HDC dc);
    bool sunken() const;

    Kind kind_ = Kind::Raised;
    draw::Rect bounds_;
    int scale_ = 1;
    ButtonPicture picture_;
    bool pictureRight_ = false;
    std::wstring face_;
    HFONT font_ = nullptr;
    std::function<void()> onClick_;
    std::function<void(HDC)> coverPainter_;
    bool down_ = false;
    bool hot_ = false;
    bool pressed_ = false; // the left button went down on it and is held
    bool inside_ = false;  // while pressed: the pointer is over it
    bool covered_ = false;
};

} // namespace parzella::win
