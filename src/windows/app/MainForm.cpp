#include "MainForm.h"

#include "Delay.h"
#include "Explode.h"
#include "Scale.h"
#include "VirtualKeys.h"
#include "core/game/Tongue.h"
#include "core/records/IniStore.h"
#include "core/text/ControlTexts.h"
#include "core/text/Describe.h"
#include "core/text/ErrorMessage.h"
#include "core/text/Texts.h"
#include "windows/Resources.h"
#include "windows/WideText.h"
#include "windows/dialogs/Dialogs.h"
#include "windows/dialogs/Libraries.h"
#include "windows/dialogs/OpenAddress.h"
#include "windows/store/WindowPlace.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <map>

#ifndef PARZELLA_HOMEPAGE
#define PARZELLA_HOMEPAGE "https://parzella.example.org/"
#endif

namespace parzella::win {

namespace {

constexpr UINT_PTR ClockTimer = 1;
// Posted at the first activation: the greeting opens once the activation itself is done.
constexpr UINT WM_FIRSTACTIVATION = WM_APP + 1;
// Posted as the window first shows: what the first frame does not need is readied after it.
constexpr UINT WM_AFTERFIRSTSHOW = WM_APP + 2;

constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = 0;

// The places of the controls in layout pixels: the field's buttons in the window, the toolbar's in
// the toolbar.
constexpr draw::Rect LeftBounds{436, 152, 33, 33}, RightBounds{471, 152, 34, 33},
    VertBounds{471, 187, 34, 34}, HorizBounds{436, 187, 33, 34}, BlastBounds{436, 223, 33, 35},
    GiveUpBounds{471, 223, 34, 35};
constexpr draw::Rect PauseTextBounds{140, 162, 209, 77};
constexpr draw::Rect ScoreBounds{188, 10, 201, 13};

std::wstring say(text::Id id) {
    return widen(text::get(id));
}

// The sheets the field draws from; a missing or short one is plain grey squares, and the field still
// works.
draw::Image sheet(std::string_view path, int w, int h) {
    draw::Image img = loadPicture(path, draw::PixelOrder::Word);
    if (img.width() < w || img.height() < h)
        return draw::Image(w, h, draw::PixelOrder::Word, draw::rgb(96, 96, 96));
    return img;
}

HICON gameIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

namespace {

// Every button's picture name, the sound switch's (whose left half shows) last.
constexpr const char* ButtonPictures[] = {"left",   "right", "vert",  "horiz",  "blast",
                                          "giveup", "new",   "pause", "exit",   "highscore",
                                          "rules",  "info",  "back",  "tongue", "sound"};

} // namespace

struct TMainForm::Decoded {
    draw::Image backgrounds, cells;
    std::map<std::string_view, draw::Image> buttons;
};

TMainForm::TMainForm(HINSTANCE instance, IniStore& ini, std::uint64_t seed)
    : instance_(instance), ini_(ini), random_(seed), game_(*this, random_), field_(game_.m),
      effects_(game_.m, field_, [](int ms) { Delay(ms); }), outline_(field_) {}

TMainForm::~TMainForm() {
    dialogs_.reset();
    if (tooltip_) DestroyWindow(tooltip_);
    freeFonts();
}

void TMainForm::startDecoding() {
    // Decoded on a helper thread while the window and its controls are made: the pictures are pure
    // data until a control takes one.
    decoding_ = std::async(std::launch::async, [] {
        auto d = std::make_unique<Decoded>();
        d->backgrounds = sheet("art/backgrounds.png", 720, 60);
        d->cells = sheet("art/cells.png", 320, 20);
        for (std::string_view name : ButtonPictures)
            d->buttons[name] = ButtonPicture::readOne(name, name == "sound");
        return d;
    });
}

TMainForm::Decoded& TMainForm::decoded() {
    if (!decoded_) {
        if (decoding_.valid())
            decoded_ = decoding_.get();
        else
            decoded_ = std::make_unique<Decoded>();
    }
    return *decoded_;
}

ButtonPicture TMainForm::buttonPicture(std::string_view name) {
    const bool leftHalf = name == "sound";
    auto& buttons = decoded().buttons;
    const auto it = buttons.find(name);
    return it == buttons.end() ? ButtonPicture(name, leftHalf) : ButtonPicture(name, leftHalf, it->second);
}

void TMainForm::loadArt() {
    backgrounds_ = std::move(decoded().backgrounds);
    cells_ = std::move(decoded().cells);
    if (backgrounds_.width() <= 0) backgrounds_ = sheet("art/backgrounds.png", 720, 60);
    if (cells_.width() <= 0) cells_ = sheet("art/cells.png", 320, 20);
    field_.setRasters(canvas_.raster(), backgrounds_.raster(), cells_.raster());
    field_.setFlush([this](const draw::Rect& r) { pushToScreen(r); });
}

void TMainForm::create() {
    errorSink = [this](std::exception_ptr e) { showError(e); };
    try {
        startDecoding();
    } catch (...) {
        // No helper thread: the pictures are read here when they are needed.
    }
    const int big = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
    registerClass(instance_, ClassName, nullptr, GetSysColorBrush(COLOR_BTNFACE), gameIcon(instance_, big),
                  gameIcon(instance_, small));
    createWindow(instance_, ClassName, L"", FormStyle, FormExStyle, CW_USEDEFAULT, CW_USEDEFAULT, ClientWidth,
                 ToolbarHeight + draw::Field::Height + BannerHeight, nullptr);
    if (!hwnd_) throw std::runtime_error("CreateWindowExW");
    loadArt();
    dpi_ = GetDpiForWindow(hwnd_);
    scale_ = layoutScale(dpi_ ? dpi_ : 96);
    makeFonts();
    makeControls();
    dialogs_ = std::make_unique<Dialogs>(instance_, hwnd_, game_.m, ini_);
    dialogs_->setDpi(dpi_);
    applyDpi(dpi_, nullptr);
    FormCreate();
}

void TMainForm::makeFonts() {
    freeFonts();
    const auto font = [this](int height, bool bold, const wchar_t* family) {
        return CreateFontW(-height * scale_, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, family);
    };
    // The outline form of the window's 8-point face: it grows cleanly on dense screens and takes bold
    // everywhere (the bitmap form is not emboldened by every system).
    const wchar_t* ui = L"Microsoft Sans Serif";
    uiFont_ = font(11, false, ui);
    scoreFont_ = font(11, true, ui);
    pauseFont_ = font(19, true, L"Arial");
    bannerFont_ = font(13, false, L"Arial");
}

void TMainForm::freeFonts() {
    for (HFONT* f : {&uiFont_, &scoreFont_, &pauseFont_, &bannerFont_}) {
        if (*f) DeleteObject(*f);
        *f = nullptr;
    }
}

SpeedButton* TMainForm::hintButton(int i) {
    SpeedButton* buttons[text::HintButtonCount] = {&NewBtn,   &PauseBtn, &soundbtn, &BackBtn,   &HighScoreBtn,
                                                   &ExitBtn,  &RulesBtn, &InfoBtn,  &TongueBtn, &leftBtn,
                                                   &rightBtn, &horizBtn, &vertbtn,  &BlastBtn,  &GiveUpBtn};
    return buttons[i];
}

void TMainForm::makeControls() {
    const int k = scale_;
    const auto after = [this](auto f) {
        return [this, f] {
            f();
            syncOutline();
        };
    };
    PaintBox::Handlers fieldHandlers;
    fieldHandlers.pressed = [this](MouseButton b, KeyModifiers mods, int x, int y) {
        game_.boxMouseDown(b, mods, x, y);
        syncOutline();
    };
    fieldHandlers.leftReleased = [this] {
        game_.PausentextClick();
        syncOutline();
    };
    fieldHandlers.pointer = [this](bool inside, int x, int y) {
        const control::Cell cell = inside ? control::pointerCell(x, y) : control::Cell{};
        if (cell != pointerCell_) {
            pointerCell_ = cell;
            if (landing_) syncOutline();
        }
    };
    // In the order of creation; the pause text and the six buttons lie over the field.
    box.create(instance_, hwnd_, canvas_, std::move(fieldHandlers));
    Pausentext.create(
        instance_, hwnd_,
        [this](HDC dc) {
            const draw::Rect under{PauseTextBounds.x, PauseTextBounds.y - ToolbarHeight, PauseTextBounds.w,
                                   PauseTextBounds.h};
            canvas_.presentAt(dc, 0, 0, under, scale_);
        },
        after([this] { game_.PausentextClick(); }));

    struct Placed {
        SpeedButton* button;
        const char* picture;
        draw::Rect bounds;
        std::function<void()> click;
    };
    const Placed fieldButtons[] = {
        {&leftBtn, "left", LeftBounds, after([this] { game_.leftBtnClick(); })},
        {&rightBtn, "right", RightBounds, after([this] { game_.rightBtnClick(); })},
        {&vertbtn, "vert", VertBounds, after([this] { game_.vertbtnClick(); })},
        {&horizBtn, "horiz", HorizBounds, after([this] { game_.horizBtnClick(); })},
        {&BlastBtn, "blast", BlastBounds, after([this] { game_.BlastBtnClick(); })},
        {&GiveUpBtn, "giveup", GiveUpBounds, after([this] { game_.GiveUpBtnClick(); })},
    };
    for (const Placed& p : fieldButtons) {
        p.button->create(instance_, hwnd_, SpeedButton::Kind::Raised, p.bounds, k, p.click);
        p.button->setPicture(buttonPicture(p.picture));
        const draw::Rect under{p.bounds.x, p.bounds.y - ToolbarHeight, p.bounds.w, p.bounds.h};
        p.button->setCoverPainter([this, under](HDC dc) { canvas_.presentAt(dc, 0, 0, under, scale_); });
    }

    tamorinScroll.create(instance_, hwnd_, 0, (ToolbarHeight + draw::Field::Height) * k, ClientWidth * k,
                         BannerHeight * k, [this] { ZerebrixBtnClick(); });
    tamorinScroll.setFont(bannerFont_);
    tamorinScroll.setLine(say(text::Id::BannerAtStart));

    Panel1.create(instance_, hwnd_, 0, 0, ClientWidth * k, ToolbarHeight * k);
    const Placed toolbar[] = {
        {&NewBtn, "new", {4, 3, 25, 25}, after([this] { game_.NewBtnClick(); })},
        {&PauseBtn, "pause", {32, 3, 25, 25}, after([this] { game_.PauseBtnClick(); })},
        {&ExitBtn, "exit", {152, 3, 25, 25}, after([this] { ExitBtnClick(); })},
        {&HighScoreBtn, "highscore", {116, 3, 25, 25}, after([this] { HighScoreBtnClick(); })},
        {&RulesBtn, "rules", {463, 3, 25, 25}, after([this] { RulesBtnClick(); })},
        {&InfoBtn, "info", {491, 3, 25, 25}, after([this] { InfoBtnClick(); })},
    };
    for (const Placed& p : toolbar) {
        p.button->create(instance_, Panel1.hwnd(), SpeedButton::Kind::Flat, p.bounds, k, p.click);
        p.button->setPicture(buttonPicture(p.picture));
    }
    ScoreLabel.create(instance_, Panel1.hwnd());
    // The sound switch: no command of its own, each click flips it; down means sound on.
    soundbtn.create(instance_, Panel1.hwnd(), SpeedButton::Kind::Toggle, {60, 3, 25, 25}, k,
                    [this] { describeSound(); });
    soundbtn.setPicture(buttonPicture("sound"));
    soundbtn.setPictureRight(true);
    const Placed lateToolbar[] = {
        {&BackBtn, "back", {88, 3, 25, 25}, after([this] { BackBtnClick(); })},
        {&TongueBtn, "tongue", {435, 3, 25, 25}, after([this] { TongueBtnClick(); })},
    };
    for (const Placed& p : lateToolbar) {
        p.button->create(instance_, Panel1.hwnd(), SpeedButton::Kind::Flat, p.bounds, k, p.click);
        p.button->setPicture(buttonPicture(p.picture));
    }
    // Later controls lie over earlier ones: the field at the bottom.
    SetWindowPos(box.hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    for (int i = 0; i < text::HintButtonCount; ++i)
        annotations_.setRole(hintButton(i)->hwnd(), ROLE_SYSTEM_PUSHBUTTON);
    annotations_.setRole(Panel1.hwnd(), ROLE_SYSTEM_TOOLBAR);
    annotations_.setRole(tamorinScroll.hwnd(), ROLE_SYSTEM_LINK);
    annotations_.setRole(Pausentext.hwnd(), ROLE_SYSTEM_STATICTEXT);
}

void TMainForm::makeToolTips() {
    if (tooltip_) return;
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
    // The start's hints until a language is chosen, then the chosen language's.
    for (int i = 0; i < text::HintButtonCount; ++i)
        if (languageChosen_)
            setHint(*hintButton(i), text::get(text::hintOf(i)));
        else if (const auto hint = text::startHintOf(i))
            setHint(*hintButton(i), *hint);
}

void TMainForm::afterFirstShow() {
    // The first question for a sound device loads the whole audio stack: on the sound thread, once
    // the player sees the window.
    sound_.prepare();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    lib::initCommonControlsEx(&controls);
    if (!comStarted_)
        comStarted_ =
            SUCCEEDED(lib::coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    makeToolTips();
    annotations_.connect();
}

void TMainForm::handFocusBackAfterGreeting() {
    // Wine 8 does not ask the X window manager to activate a window it manages, and the window
    // manager gives the focus back, as the greeting goes, to the window that had it before: another
    // program's when the game was started from it (the window was never focused before the greeting
    // took over). A window shown anew is focused like a new one. On Windows the activation simply
    // goes back to the window, so there this is not done.
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    if (!wine || !IsWindowVisible(hwnd_) || IsIconic(hwnd_)) return;
    ShowWindow(hwnd_, SW_HIDE);
    ShowWindow(hwnd_, SW_SHOW);
}

void TMainForm::setHint(SpeedButton& b, const std::string& hint) {
    if (!tooltip_) return;
    std::wstring text = widen(hint);
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(b.hwnd());
    ti.uId = reinterpret_cast<UINT_PTR>(b.hwnd());
    ti.lpszText = text.data();
    TTTOOLINFOW known = ti;
    known.lpszText = nullptr;
    if (SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)))
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    else
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void TMainForm::applyDpi(unsigned dpi, const RECT* suggested) {
    dpi_ = dpi ? dpi : 96;
    // The nearest whole scale, unless the window would not fit the screen it is on at that size.
    RECT frameOnly{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frameOnly, FormStyle, FALSE, FormExStyle, dpi_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    const bool known = GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE;
    const RECT& work = monitor.rcWork;
    const int k = known ? fittingScale(layoutScale(dpi_), ClientWidth,
                                       ToolbarHeight + draw::Field::Height + BannerHeight,
                                       frameOnly.right - frameOnly.left, frameOnly.bottom - frameOnly.top,
                                       work.right - work.left, work.bottom - work.top)
                        : layoutScale(dpi_);
    // Placed for this density and scale already (the start lays out once when made, once when the
    // stored place is back): nothing to do again.
    if (!suggested && laidOutDpi_ == dpi_ && k == scale_) return;
    laidOutDpi_ = dpi_;
    if (k != scale_) {
        scale_ = k;
        makeFonts();
    }
    box.setScale(k);
    ScoreLabel.setFont(scoreFont_);
    tamorinScroll.setFont(bannerFont_);
    Pausentext.setFont(pauseFont_, k);
    for (int i = 0; i < text::HintButtonCount; ++i) {
        hintButton(i)->setScale(k);
        if (!hintButton(i)->hasPicture()) hintButton(i)->setFace(say(text::faceOf(i)), uiFont_);
    }
    MoveWindow(Panel1.hwnd(), 0, 0, ClientWidth * k, ToolbarHeight * k, TRUE);
    MoveWindow(ScoreLabel.hwnd(), ScoreBounds.x * k, ScoreBounds.y * k, ScoreBounds.w * k, ScoreBounds.h * k,
               TRUE);
    MoveWindow(box.hwnd(), 0, ToolbarHeight * k, draw::Field::Width * k, draw::Field::Height * k, TRUE);
    MoveWindow(Pausentext.hwnd(), PauseTextBounds.x * k, PauseTextBounds.y * k, PauseTextBounds.w * k,
               PauseTextBounds.h * k, TRUE);
    MoveWindow(tamorinScroll.hwnd(), 0, (ToolbarHeight + draw::Field::Height) * k, ClientWidth * k,
               BannerHeight * k, TRUE);
    RECT frame{0, 0, ClientWidth * k, (ToolbarHeight + draw::Field::Height + BannerHeight) * k};
    AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, FormExStyle, dpi_);
    if (suggested)
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (dialogs_) dialogs_->setDpi(dpi_);
}

void TMainForm::FormCreate() {
    Tongue = 1;
    game_.FirstActivation = true;
    SetWindowTextW(hwnd_, say(text::Id::WindowTitle).c_str());
    soundbtn.setDown(ini_.ReadBool("common", "sound", true));
    describeSound();
    landing_ = ini_.ReadBool("common", "landing", false);
    game_.setBackground(ini_.ReadInteger("common", "back", 0));
    game_.firstGameSetup();
    // Bounded so that a stored edge near the end of the integer range cannot overflow the window's
    // far edge; the stored placement moves the window onto a screen before it is shown.
    constexpr int farthest = 1 << 24;
    SetWindowPos(hwnd_, nullptr, std::clamp(ini_.ReadInteger("common", "left", 10), -farthest, farthest),
                 std::clamp(ini_.ReadInteger("common", "top", 10), -farthest, farthest), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    tamorinScroll.setScroll(true);
    showTexts();
    ShowScore();
}

void TMainForm::showAtStoredPlace(int explodePauseMs) {
    restoreWindowPlace(hwnd_, ini_);
    // The place may lie on a screen of another density, or a smaller one.
    applyDpi(GetDpiForWindow(hwnd_), nullptr);
    RECT wr;
    GetWindowRect(hwnd_, &wr);
    POINT cursor{};
    GetCursorPos(&cursor);
    if (explodePauseMs >= 0)
        explode({cursor.x, cursor.y}, {wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top},
                explodePauseMs);
    // The first canvas is drawn before the window shows; its first paint only copies it.
    field_.boxPaint();
    shown_ = true; // from here on the activation that showing brings greets the player
    // Handled before the greeting, which the showing's activation posts.
    PostMessageW(hwnd_, WM_AFTERFIRSTSHOW, 0, 0);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

void TMainForm::FormDestroy() {
    storeWindowPlace(hwnd_, ini_);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(hwnd_, &wp);
    ini_.WriteInteger("common", "left", wp.rcNormalPosition.left);
    ini_.WriteInteger("common", "top", wp.rcNormalPosition.top);
    ini_.WriteInteger("common", "back", game_.m.FBackIndex);
    ini_.WriteBool("common", "sound", soundbtn.down());
}

void TMainForm::showError(std::exception_ptr e) {
    std::string message;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        message = text::errorMessage(ex);
    } catch (...) {
        message = text::get(text::Id::UnexpectedError);
    }
    if (dialogs_)
        dialogs_->showError(message);
    else
        MessageBoxW(hwnd_, widen(message).c_str(), say(text::Id::DialogTitle).c_str(), MB_OK | MB_ICONERROR);
}

// ---- the small commands ----

void TMainForm::InfoBtnClick() {
    setTimer(false);
    beforeDialog();
    dialogs_->showFreeware();
    ApplyLanguage();
    setTimer(true);
}

void TMainForm::HighScoreBtnClick() {
    setTimer(false);
    highscoreShowModal(game_.m.FScore, 0);
    setTimer(true);
}

void TMainForm::RulesBtnClick() {
    setTimer(false);
    beforeDialog();
    dialogs_->showRules();
    setTimer(true);
}

void TMainForm::TongueBtnClick() {
    beforeDialog();
    dialogs_->showTongue();
    ApplyLanguage();
    ShowScore();
    // The clock runs on after the language is chosen, as after every other dialog.
    setTimer(true);
}

void TMainForm::BackBtnClick() {
    game_.nextBackground();
    boxPaint();
    repaintGameButtons();
}

void TMainForm::ZerebrixBtnClick() {
    // The shell's open action, never a command line; a link that cannot open switches itself off.
    if (!linkEnabled_) return;
    if (!openAddress(hwnd_, widen(PARZELLA_HOMEPAGE))) linkEnabled_ = false;
}

void TMainForm::ExitBtnClick() {
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TMainForm::ApplyLanguage() {
    languageChosen_ = true;
    for (int i = 0; i < text::HintButtonCount; ++i)
        setHint(*hintButton(i), text::get(text::hintOf(i)));
    tamorinScroll.setLine(say(text::Id::Banner));
    showTexts();
}

void TMainForm::showTexts() {
    for (int i = 0; i < text::HintButtonCount; ++i) {
        SpeedButton& b = *hintButton(i);
        b.setName(widen(text::nameOf(i)));
        if (!b.hasPicture()) b.setFace(say(text::faceOf(i)), uiFont_);
    }
    SetWindowTextW(Panel1.hwnd(), say(text::Id::ToolbarName).c_str());
    SetWindowTextW(tamorinScroll.hwnd(), say(text::Id::BannerName).c_str());
    SetWindowTextW(box.hwnd(), say(text::Id::FieldName).c_str());
    Pausentext.setText(say(text::Id::PauseText));
    for (int i = 0; i < text::HintButtonCount; ++i)
        annotations_.setDescription(hintButton(i)->hwnd(), widen(text::keyOf(i)));
    fieldDescription_.clear(); // the words changed with the language
    describeField();
}

void TMainForm::describeField() {
    std::wstring words = widen(text::fieldDescription(game_));
    if (words == fieldDescription_) return;
    fieldDescription_ = std::move(words);
    annotations_.setDescription(box.hwnd(), fieldDescription_);
}

void TMainForm::describeSound() {
    annotations_.setState(soundbtn.hwnd(), soundbtn.down() ? STATE_SYSTEM_PRESSED : 0);
}

void TMainForm::runControl(control::Control c) {
    using control::Control;
    switch (c) {
    case Control::New:
        NewBtn.click();
        break;
    case Control::Pause:
        PauseBtn.click();
        break;
    case Control::Sound:
        soundbtn.click();
        break;
    case Control::Back:
        BackBtn.click();
        break;
    case Control::Highscore:
        HighScoreBtn.click();
        break;
    case Control::Quit:
        ExitBtn.click();
        break;
    case Control::Tongue:
        TongueBtn.click();
        break;
    case Control::Rules:
        RulesBtn.click();
        break;
    case Control::Info:
        InfoBtn.click();
        break;
    case Control::Left:
        leftBtn.click();
        break;
    case Control::Right:
        rightBtn.click();
        break;
    case Control::Horiz:
        horizBtn.click();
        break;
    case Control::Vert:
        vertbtn.click();
        break;
    case Control::Blast:
        BlastBtn.click();
        break;
    case Control::GiveUp:
        GiveUpBtn.click();
        break;
    case Control::PauseText:
        game_.PausentextClick();
        break;
    case Control::Landing:
        toggleLanding();
        break;
    }
}

void TMainForm::keyPress(unsigned vk, LPARAM lParam) {
    const HeldKeys held{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0,
                        GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0};
    const control::KeyAction action =
        control::actionFor(gameKeyPress(vk, static_cast<std::uint32_t>(lParam), held), false);
    if (!control::runOnGame(game_, action))
        if (const auto c = control::controlFor(action.command, game_.m.FState)) runControl(*c);
    syncOutline();
}

bool TMainForm::preview(const MSG& msg) {
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool sysUp = msg.message == WM_SYSKEYUP;
    if (!key && !sysUp) return false;
    if (!hwnd_ || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd))) return false;
    if (key && IsWindowEnabled(hwnd_)) {
        const auto vk = static_cast<unsigned>(msg.wParam);
        const LPARAM lParam = msg.lParam;
        guarded([this, vk, lParam] { keyPress(vk, lParam); });
    }
    // F10 is the game's hammer: Windows' own handling would open the system menu.
    return msg.wParam == VK_F10 && (msg.message == WM_SYSKEYDOWN || sysUp);
}

void TMainForm::toggleLanding() {
    landing_ = !landing_;
    if (landing_) {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(box.hwnd(), &p);
        RECT rc;
        GetClientRect(box.hwnd(), &rc);
        pointerCell_ = PtInRect(&rc, p) ? pressCell(p.x, p.y, scale_) : control::Cell{};
    }
    syncOutline();
    ini_.WriteBool("common", "landing", landing_);
}

void TMainForm::syncOutline() {
    describeField(); // the target cell and the game's state are in its words
    const auto at = control::outlineCell(game_.m.FState, game_.target, hwnd_ && !IsWindowEnabled(hwnd_),
                                         landing_, pointerCell_);
    if (!at) {
        outline_.hide();
        return;
    }
    outline_.show(game_.m.FPiece, at->c, at->r, game_.fits(at->c, at->r));
}

void TMainForm::beforeDialog() {
    // A dialog covers the field: no outline while it is up.
    outline_.hide();
}

void TMainForm::pushToScreen(const draw::Rect& r) {
    outline_.drawnOver(r);
    if (!shown_) return;
    box.show(r);
    // What lies over the field shows the field's pixels under it.
    const draw::Rect pause{PauseTextBounds.x, PauseTextBounds.y - ToolbarHeight, PauseTextBounds.w,
                           PauseTextBounds.h};
    if (r.intersects(pause)) Pausentext.repaint();
    if (gameButtonsCovered_)
        for (SpeedButton* b : {&leftBtn, &rightBtn, &horizBtn, &vertbtn, &BlastBtn, &GiveUpBtn})
            b->repaint();
}

void TMainForm::coverGameButtons() {
    gameButtonsCovered_ = true;
    for (SpeedButton* b : {&leftBtn, &rightBtn, &horizBtn, &vertbtn, &BlastBtn, &GiveUpBtn}) {
        b->setCovered(true);
        b->repaint();
    }
}

// ---- what the game asks of the window ----

void TMainForm::PlayCue(int cue) {
    if (soundbtn.down()) sound_.play(cue);
}

void TMainForm::drawPlace(int c, int r) {
    effects_.drawPlace(c, r);
}
void TMainForm::drawDiscard() {
    effects_.drawDiscard();
}
void TMainForm::drawReveal() {
    effects_.drawReveal();
}
void TMainForm::drawSweep() {
    effects_.drawSweep();
}

void TMainForm::boxPaint() {
    field_.boxPaint();
    ShowScore();
    coverGameButtons();
}

void TMainForm::PaintPreview() {
    field_.PaintPreview();
}
void TMainForm::PaintTimeBar() {
    field_.PaintTimeBar();
}

void TMainForm::ShowScore() {
    ScoreLabel.setText(widen(text::scoreLine(game_.m.FScore, game_.m.FLevel)));
    describeField();
    // At once: an effect that follows handles no paint message.
    if (shown_) sendDrawingToScreen();
}

void TMainForm::repaintWindow() {
    field_.boxPaint();
    ShowScore();
    repaintGameButtons();
    if (shown_) {
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        sendDrawingToScreen();
    }
}

void TMainForm::repaintGameButtons() {
    gameButtonsCovered_ = false;
    for (SpeedButton* b : {&leftBtn, &rightBtn, &horizBtn, &vertbtn, &BlastBtn, &GiveUpBtn}) {
        b->setCovered(false);
        b->repaint();
    }
    sendDrawingToScreen();
}

void TMainForm::setPauseTextVisible(bool visible) {
    ShowWindow(Pausentext.hwnd(), visible ? SW_SHOWNA : SW_HIDE);
    if (!shown_) return;
    // At once, both ways: the field under a hidden text is copied from the canvas.
    if (visible)
        Pausentext.repaint();
    else
        UpdateWindow(box.hwnd());
    sendDrawingToScreen();
}

void TMainForm::hideBoardOutline() {
    outline_.hide();
}

void TMainForm::setTimer(bool on) {
    if (!on) {
        KillTimer(hwnd_, ClockTimer);
        return;
    }
    // The tick switches the timer off and on around its work; the reckoning keeps the ticks on their
    // 100 ms steps (control/Clock.h).
    SetTimer(hwnd_, ClockTimer, static_cast<UINT>(tickClock_.start(nowMs(), inTick_)), nullptr);
}

int TMainForm::showGiveUpDlg() {
    beforeDialog();
    return dialogs_->showGiveUp();
}
int TMainForm::showEndGameDlg() {
    beforeDialog();
    return dialogs_->showEndGame();
}
void TMainForm::showNextLevelDlg() {
    beforeDialog();
    dialogs_->showNextLevel();
}
void TMainForm::showGameOverDlg() {
    beforeDialog();
    dialogs_->showGameOver();
}
void TMainForm::showFreewareDlg() {
    beforeDialog();
    dialogs_->showFreeware();
}
void TMainForm::highscoreShowModal(int score, int mode) {
    beforeDialog();
    dialogs_->showHighscore(score, mode);
}

// ---- window messages ----

LRESULT TMainForm::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == ClockTimer) {
            tickClock_.fired(nowMs());
            inTick_ = true;
            game_.TimerTimer();
            inTick_ = false;
            syncOutline();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            if (game_.FirstActivation && !firstActivationQueued_ && shown_) {
                firstActivationQueued_ = true;
                PostMessageW(hwnd_, WM_FIRSTACTIVATION, 0, 0);
            }
        } else if (const auto other = reinterpret_cast<HWND>(lParam);
                   other && dialogs_ && dialogs_->isOwnDialog(other)) {
            // One of the game's own dialogs took the focus; another program taking it stops nothing.
            KillTimer(hwnd_, ClockTimer);
        }
        break;
    case WM_AFTERFIRSTSHOW:
        afterFirstShow();
        return 0;
    case WM_DEVICECHANGE:
        // A sound device may have come or gone: the next cue asks again.
        sound_.devicesChanged();
        break;
    case WM_FIRSTACTIVATION:
        game_.FormActivate();
        handFocusBackAfterGreeting();
        syncOutline();
        return 0;
    case WM_CLOSE:
        // While a dialog of the game's is up, the window is not asked to close a second time.
        if (IsWindowEnabled(hwnd_) && game_.FormCloseQuery()) PostQuitMessage(0);
        return 0;
    case WM_ENDSESSION:
        // Windows is ending the session: no questions, but the settings are kept.
        if (wParam) FormDestroy();
        return 0;
    case WM_DPICHANGED:
        applyDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (wParam == VK_F10) return 0;
        break;
    case WM_DESTROY:
        KillTimer(hwnd_, ClockTimer);
        return 0;
    default:
        break;
    }
    return Window::handle(msg, wParam, lParam);
}

} // namespace parzella::win
