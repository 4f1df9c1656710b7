#include "Accessible.h"

#include "windows/dialogs/Libraries.h"

#include <oleacc.h>

namespace parzella::win {

void Annotations::connect() {
    if (connected_) return;
    connected_ = true;
    void* services = nullptr;
    if (SUCCEEDED(lib::coCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
    std::vector<Kept> kept = std::move(kept_);
    kept_.clear();
    for (const Kept& k : kept)
        switch (k.kind) {
        case Kind::Role:
            setRole(k.hwnd, k.number);
            break;
        case Kind::State:
            setState(k.hwnd, k.number);
            break;
        case Kind::Description:
            setDescription(k.hwnd, k.text);
            break;
        }
}

void Annotations::keep(HWND hwnd, Kind kind, long number, const std::wstring& text) {
    for (Kept& k : kept_)
        if (k.hwnd == hwnd && k.kind == kind) {
            k.number = number;
            k.text = text;
            return;
        }
    kept_.push_back({hwnd, kind, number, text});
}

Annotations::~Annotations() {
    if (services_) services_->Release();
}

void Annotations::setRole(HWND hwnd, long role) {
    if (!connected_ && hwnd) keep(hwnd, Kind::Role, role, {});
    if (!services_ || !hwnd) return;
    VARIANT v{}; // empty, as VariantInit leaves it
    v.vt = VT_I4;
    v.lVal = role;
    services_->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, v);
}

void Annotations::setState(HWND hwnd, long state) {
    if (!connected_ && hwnd) keep(hwnd, Kind::State, state, {});
    if (!services_ || !hwnd) return;
    VARIANT v{}; // empty, as VariantInit leaves it
    v.vt = VT_I4;
    v.lVal = state;
    services_->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_STATE, v);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void Annotations::setDescription(HWND hwnd, const std::wstring& text) {
    if (!connected_ && hwnd) keep(hwnd, Kind::Description, 0, text);
    if (!services_ || !hwnd) return;
    services_->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                              text.c_str());
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace parzella::win
