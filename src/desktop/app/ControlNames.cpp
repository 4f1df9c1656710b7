#include "ControlNames.h"

#include "MainControls.h"
#include "ScrollText.h"
#include "core/text/Texts.h"

#include <QFrame>
#include <QToolButton>
#include <optional>

namespace parzella {

namespace {

// In the order the hints are set: New, Pause, sound, Back, HighScore, Exit, Rules, Info, Tongue, left,
// right, horiz, vert, Blast, GiveUp.
constexpr text::Id Hints[15] = {
    text::Id::HintNew,
    text::Id::HintPause,
    text::Id::HintSound,
    text::Id::HintBackground,
    text::Id::HintHighscores,
    text::Id::HintExit,
    text::Id::HintRules,
    text::Id::HintInfo,
    text::Id::HintTongue,
    text::Id::HintTurnLeft,
    text::Id::HintTurnRight,
    text::Id::HintMirrorHorizontal,
    text::Id::HintMirrorVertical,
    text::Id::HintBomb,
    text::Id::HintHammer,
};

// The toolbar's hints until a language is chosen, in the order of the hints; the language button has
// none yet. The field's buttons start with the German of their own hints.
constexpr std::optional<text::Id> ToolbarStartHints[9] = {
    text::Id::StartHintNew,        text::Id::StartHintPause, text::Id::StartHintSound,
    text::Id::StartHintBackground, text::Id::StartHintHighscores, text::Id::StartHintExit,
    text::Id::StartHintRules,      text::Id::StartHintInfo,  std::nullopt,
};

// What each of the fifteen buttons does, in the order of the hints, with the key that does the same:
// the names a screen reader speaks. The hints above stay as they are, for the eye.
struct ButtonName {
    text::Id name;
    bool ctrl; // the key is held with Ctrl
    const char* key;
};
const ButtonName Names[15] = {
    {text::Id::NameNew, true, "N"},
    {text::Id::NamePause, false, "P"},
    {text::Id::NameSound, false, "M"},
    {text::Id::NameBackground, false, "B"},
    {text::Id::NameHighscores, true, "H"},
    {text::Id::NameExit, true, "Q"},
    {text::Id::NameRules, false, "F1"},
    {text::Id::NameInfo, false, ""},
    {text::Id::NameTongue, false, ""},
    {text::Id::NameTurnLeft, false, "F5"},
    {text::Id::NameTurnRight, false, "F6"},
    {text::Id::NameMirrorHorizontal, false, "F7"},
    {text::Id::NameMirrorVertical, false, "F8"},
    {text::Id::NameBomb, false, "F9"},
    {text::Id::NameHammer, false, "F10"},
};

QString textOf(text::Id id) {
    return QString::fromUtf8(text::get(id));
}

} // namespace

void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
}

void showStartHints(const MainControls& c) {
    const auto buttons = c.hintButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        const std::optional<text::Id> hint = i < 9 ? ToolbarStartHints[i] : Hints[i];
        if (hint) setHint(buttons[i], QString::fromUtf8(text::pair(*hint).german));
    }
}

void showHints(const MainControls& c) {
    const auto buttons = c.hintButtons();
    for (int i = 0; i < buttons.size(); ++i)
        setHint(buttons[i], textOf(Hints[i]));
}

void nameControls(const MainControls& c) {
    const auto buttons = c.hintButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        const ButtonName& n = Names[i];
        buttons[i]->setAccessibleName(textOf(n.name));
        const QString key = n.ctrl ? textOf(text::Id::CtrlKey) + QString::fromLatin1(n.key) : QString::fromLatin1(n.key);
        buttons[i]->setAccessibleDescription(key.isEmpty() ? QString() : textOf(text::Id::KeyWord) + key);
    }
    c.Panel1->setAccessibleName(textOf(text::Id::ToolbarName));
    c.tamorinScroll->setAccessibleName(textOf(text::Id::BannerName));
}

} // namespace parzella
