#pragma once
#include <windows.h>

#include <exception>
#include <functional>

namespace parzella::win {

// The base of the game's own window classes: the object behind a window handles its messages. An
// exception that leaves a handler goes to the one error sink (the main window shows it in the
// game's error box) and the program goes on; none crosses into Windows' own frames.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }

    // Registers a class whose windows are objects of this kind; once per name.
    static void registerClass(HINSTANCE instance, const wchar_t* name, HCURSOR cursor = nullptr,
                              HBRUSH background = nullptr, HICON icon = nullptr, HICON smallIcon = nullptr);
    // Where exceptions from handlers go. Set once by the main window.
    static std::function<void(std::exception_ptr)> errorSink;
    // Runs f, passing an exception it throws to the error sink.
    static void guarded(const std::function<void()>& f);

protected:
    HWND createWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* text, DWORD style,
                      DWORD exStyle, int x, int y, int w, int h, HWND parent, HMENU id = nullptr);
    // The messages of this window; the default is Windows' own handling.
    virtual LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

} // namespace parzella::win
