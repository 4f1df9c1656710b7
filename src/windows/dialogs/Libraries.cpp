#include "Libraries.h"

#include <objbase.h>

namespace parzella::win::lib {

namespace {

template <typename F> F function(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryW(library);
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

} // namespace

BOOL initCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    static const auto f =
        function<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>(L"comctl32.dll", "InitCommonControlsEx");
    return f ? f(controls) : FALSE;
}

BOOL setWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
    static const auto f = function<BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR)>(
        L"comctl32.dll", "SetWindowSubclass");
    return f ? f(hwnd, proc, id, data) : FALSE;
}

LRESULT defSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    static const auto f =
        function<LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM)>(L"comctl32.dll", "DefSubclassProc");
    return f ? f(hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

HRESULT coInitializeEx(void* reserved, DWORD flags) {
    static const auto f = function<HRESULT(WINAPI*)(void*, DWORD)>(L"ole32.dll", "CoInitializeEx");
    return f ? f(reserved, flags) : E_NOTIMPL;
}

void coUninitialize() {
    static const auto f = function<void(WINAPI*)()>(L"ole32.dll", "CoUninitialize");
    if (f) f();
}

HRESULT coCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
    static const auto f = function<HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**)>(
        L"ole32.dll", "CoCreateInstance");
    if (!f) {
        *out = nullptr;
        return E_NOTIMPL;
    }
    return f(clsid, outer, context, iid, out);
}

} // namespace parzella::win::lib
