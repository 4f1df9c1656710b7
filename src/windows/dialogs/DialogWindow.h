#pragma once

#include "DialogLayout.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace parzella::win {

// One of the game's dialogs as a window of its own with a modal loop of its own, built from its
// layout. Not a dialog template: a template's dialog units follow the font's average width, which
// puts the controls a pixel or two off the layout's pixels and rounds each DPI differently. Here each
// edge is the layout's pixel scaled by DPI / 96, the fonts are asked for by their pixel height at that
// DPI, and a DPI change re-lays the open dialog out the same way. IsDialogMessageW still gives the
// dialog manager's keys: Tab and Shift+Tab round the controls, Enter presses the focused button or
// else the default one, Escape presses the cancel button where there is one.
class DialogWindow {
public:
    DialogWindow(HINSTANCE instance, HWND owner, DialogKind kind);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Shows the dialog modally over the owner, in the language chosen now, and returns its modal
    // result (mrCancel when closed by its close box). The window is made at the first showing and
    // kept, so a dialog dragged elsewhere knows where it was.
    int run();

    void setDpi(unsigned dpi);
    unsigned dpi() const { return dpi_; }

    HWND hwnd() const { return hwnd_; }
    HWND control(int id) const;
    DialogKind kind() const { return kind_; }

    // Changes of the controls the dialog's owner makes (the best scores' rows and name box). Bounds
    // are in 96-DPI pixels.
    void setText(int id, const std::string& utf8);
    std::string text(int id) const;
    void setVisible(int id, bool visible);
    void setBounds(int id, const draw::Rect& at96);
    bool checked(int id) const;
    void setChecked(int id, bool checked);
    // The control that gets the focus when the dialog next opens.
    void setFirstFocus(int id) { firstFocus_ = id; }

    // A button was pressed, before the dialog closes with its result.
    std::function<void(int id)> onButton;

    // Makes sure the window exists (hidden), with the current language and DPI.
    void prepare();

    // The window procedures of the dialog and of its link labels.
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK linkProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    struct Control {
        Piece piece; // as laid out; piece.bounds is changed by setBounds
        HWND hwnd = nullptr;
        HBITMAP bitmap = nullptr; // a glyph, picture or icon, premultiplied
        int bitmapW = 0;
        int bitmapH = 0;
    };

    static LRESULT CALLBACK keysProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR);
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handleLink(HWND link, UINT msg, WPARAM wp, LPARAM lp);
    void openLink(HWND link);

    void create();
    void layOut();
    void applyLanguage();
    void place();
    void end(int result);
    void paint(HDC dc);
    void drawButton(const DRAWITEMSTRUCT& item);
    void activate();
    HFONT fontFor(const Piece& p) const;
    void makeFonts();
    void freeFonts();
    void loadPictures();
    void freePictures();
    Control* find(int id);
    const Control* find(int id) const;
    int defaultButton() const;

    HINSTANCE instance_;
    HWND owner_;
    DialogKind kind_;
    DialogLayout layout_;
    std::vector<Control> controls_;
    HWND hwnd_ = nullptr;
    unsigned dpi_ = 96;
    unsigned laidOutDpi_ = 0;
    int firstFocus_ = 0;
    HWND lastFocus_ = nullptr;
    bool running_ = false;
    bool shownBefore_ = false;
    int appliedGerman_ = -1; // the language the texts are in, -1 before the first
    int result_ = 0;
    HFONT regular_ = nullptr;
    HFONT bold_ = nullptr;
    HFONT bigBold_ = nullptr;
    HFONT link_ = nullptr;
    HBRUSH tint_ = nullptr;
    HBRUSH silver_ = nullptr;
};

} // namespace parzella::win
