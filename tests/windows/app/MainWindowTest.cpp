// The main window as Windows and a screen reader see it: its class, title, size and icon, the
// settings it starts from, and the names, roles and keys of its controls in either language.
#include "core/game/Tongue.h"
#include "core/records/IniStore.h"
#include "core/text/ControlTexts.h"
#include "core/text/Texts.h"
#include "windows/WideText.h"
#include "windows/app/Accessible.h"
#include "windows/app/MainForm.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace parzella::win {
namespace {

// What MSAA tells of a window: the name, the role and the description of its client object.
struct Told {
    std::wstring name;
    long role = 0;
    long state = 0;
    std::wstring description;
};

Told told(HWND hwnd) {
    Told t;
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))) ||
        !acc)
        return t;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR s = nullptr;
    if (SUCCEEDED(acc->get_accName(self, &s)) && s) {
        t.name = s;
        SysFreeString(s);
    }
    s = nullptr;
    if (SUCCEEDED(acc->get_accDescription(self, &s)) && s) {
        t.description = s;
        SysFreeString(s);
    }
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(acc->get_accRole(self, &v)) && v.vt == VT_I4) t.role = v.lVal;
    VariantInit(&v);
    if (SUCCEEDED(acc->get_accState(self, &v)) && v.vt == VT_I4) t.state = v.lVal;
    acc->Release();
    return t;
}

std::wstring classOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// Every window below the main window, by class, in the order Windows lists them.
std::map<std::wstring, std::vector<HWND>> childrenByClass(HWND top) {
    std::map<std::wstring, std::vector<HWND>> out;
    EnumChildWindows(
        top,
        [](HWND w, LPARAM p) {
            (*reinterpret_cast<std::map<std::wstring, std::vector<HWND>>*>(p))[classOf(w)].push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

// Whether this system's accessible objects carry the annotations the window sets (Windows does; Wine
// 8 gives the standard objects' own roles and no descriptions).
bool annotationsHonoured() {
    HWND probe =
        CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    Annotations a;
    a.connect();
    a.setDescription(probe, L"described");
    const bool honoured = told(probe).description == L"described";
    DestroyWindow(probe);
    return honoured;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ini.values["common/sound"] = "0";
        ini.values["common/back"] = "13";
        Tongue = 0; // every start is German, whatever ran before
        form = std::make_unique<TMainForm>(GetModuleHandleW(nullptr), ini, 12345);
        form->create();
        ASSERT_NE(form->hwnd(), nullptr);
    }
    void TearDown() override {
        form.reset();
        Tongue = 1;
        CoUninitialize();
    }

    // The fifteen speed buttons in the order of their hints, found by the names they were given.
    std::vector<HWND> buttons() {
        std::vector<HWND> out;
        const auto byClass = childrenByClass(form->hwnd());
        const auto it = byClass.find(L"TSpeedButton");
        if (it == byClass.end()) return out;
        for (int i = 0; i < text::HintButtonCount; ++i)
            for (HWND b : it->second)
                if (told(b).name == widen(text::nameOf(i))) out.push_back(b);
        return out;
    }

    MemoryIniStore ini;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindow, IsTheGamesFixedWindowOfItsClassTitleAndIcon) {
    HWND w = form->hwnd();
    EXPECT_EQ(classOf(w), L"TMainForm");
    wchar_t title[64] = {};
    GetWindowTextW(w, title, 64);
    EXPECT_EQ(std::wstring(title), widen(text::pair(text::Id::WindowTitle).german));
    RECT client;
    GetClientRect(w, &client);
    const int k = form->scale();
    EXPECT_EQ(client.right, 520 * k);
    EXPECT_EQ(client.bottom, 406 * k);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u) << "the window must keep its size";
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    EXPECT_NE(GetClassLongPtrW(w, GCLP_HICON), 0);
    EXPECT_FALSE(IsWindowVisible(w)) << "nothing shows before the placement is restored";
}

TEST_F(MainWindow, StartsFromTheStoredSoundAndPatternInGerman) {
    EXPECT_EQ(Tongue, 1);
    EXPECT_EQ(form->game().m.FBackIndex, 1) << "pattern 13 is pattern 1";
    EXPECT_EQ(form->game().m.FState, gsRunning);
    EXPECT_EQ(form->game().m.FTimeLeft, 1850);
}

TEST_F(MainWindow, ButtonsAreNamedInTheLanguageChosen) {
    const auto german = buttons();
    ASSERT_EQ(german.size(), static_cast<std::size_t>(text::HintButtonCount))
        << "a button lacks its German name";
    EXPECT_EQ(told(german[0]).name, L"Neues Spiel");
    Tongue = 0;
    form->ApplyLanguage();
    const auto english = buttons();
    ASSERT_EQ(english.size(), static_cast<std::size_t>(text::HintButtonCount))
        << "a button lacks its English name";
    EXPECT_EQ(english, german);
    EXPECT_EQ(told(english[0]).name, L"New game");
}

TEST_F(MainWindow, ButtonsTellTheirRoleKeyAndStateWhereTheSystemTakesAnnotations) {
    if (!annotationsHonoured())
        GTEST_SKIP() << "this system's accessible objects carry no annotations (Wine)";
    // The annotations reach the system once the window has first shown.
    form->afterFirstShow();
    const auto b = buttons();
    ASSERT_EQ(b.size(), static_cast<std::size_t>(text::HintButtonCount));
    for (int i = 0; i < text::HintButtonCount; ++i) {
        const Told t = told(b[static_cast<std::size_t>(i)]);
        EXPECT_EQ(t.role, ROLE_SYSTEM_PUSHBUTTON) << "button " << i;
        EXPECT_EQ(t.description, widen(text::keyOf(i))) << "button " << i;
    }
    EXPECT_EQ(told(b[0]).description, L"Taste Strg+N");
    EXPECT_EQ(told(b[2]).state & STATE_SYSTEM_PRESSED, 0) << "sound was stored off";
    const auto field = childrenByClass(form->hwnd()).at(L"TPaintBox").front();
    EXPECT_NE(told(field).description.find(L"Stufe 1"), std::wstring::npos);
}

TEST_F(MainWindow, TheFieldAndTheScoreLineAreNamed) {
    const auto byClass = childrenByClass(form->hwnd());
    ASSERT_EQ(byClass.at(L"TPaintBox").size(), 1u);
    EXPECT_EQ(told(byClass.at(L"TPaintBox").front()).name, widen(text::pair(text::Id::FieldName).german));
    ASSERT_EQ(byClass.at(L"TLabel").size(), 1u);
    EXPECT_EQ(told(byClass.at(L"TLabel").front()).name, widen(text::scoreLine(0, 1)));
}

TEST_F(MainWindow, WritesItsSettingsAtTheEndInTheirOrder) {
    form->FormDestroy();
    EXPECT_EQ(ini.values["common/back"], "1");
    EXPECT_EQ(ini.values["common/sound"], "0");
    EXPECT_TRUE(ini.values.count("common/MainForm"));
    EXPECT_TRUE(ini.values.count("common/left"));
    EXPECT_TRUE(ini.values.count("common/top"));
    // A refused write stops the rest: the caller shows the one message.
    MemoryIniStore refusing;
    refusing.refuseWrites = true;
    TMainForm other(GetModuleHandleW(nullptr), refusing, 1);
    other.create();
    EXPECT_THROW(other.FormDestroy(), SettingsWriteError);
}

} // namespace
} // namespace parzella::win
