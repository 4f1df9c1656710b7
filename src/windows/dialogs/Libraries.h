#pragma once
#include <windows.h>

#include <commctrl.h>

namespace parzella::win::lib {

// The common controls' and COM's few calls, through libraries loaded at the first call: the window's
// first frame needs neither, and loading them before it costs the start milliseconds. Each fails
// as its original does when its library cannot be loaded.
BOOL initCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
BOOL setWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);
LRESULT defSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
HRESULT coInitializeEx(void* reserved, DWORD flags);
void coUninitialize();
HRESULT coCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);

} // namespace parzella::win::lib
