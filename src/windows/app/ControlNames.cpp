#include "ControlNames.h"

namespace parzella::win {

namespace {

constexpr text::Id Hints[HintButtonCount] = {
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

constexpr std::optional<text::Id> ToolbarStartHints[9] = {
    text::Id::StartHintNew,        text::Id::StartHintPause,      text::Id::StartHintSound,
    text::Id::StartHintBackground, text::Id::StartHintHighscores, text::Id::StartHintExit,
    text::Id::StartHintRules,      text::Id::StartHintInfo,       std::nullopt,
};

constexpr text::Id Faces[HintButtonCount] = {
    text::Id::FaceNew,
    text::Id::FacePause,
    text::Id::FaceSound,
    text::Id::FaceBackground,
    text::Id::FaceHighscores,
    text::Id::FaceExit,
    text::Id::FaceRules,
    text::Id::FaceInfo,
    text::Id::FaceTongue,
    text::Id::FaceTurnLeft,
    text::Id::FaceTurnRight,
    text::Id::FaceMirrorHorizontal,
    text::Id::FaceMirrorVertical,
    text::Id::FaceBomb,
    text::Id::FaceHammer,
};

struct ButtonName {
    text::Id name;
    bool ctrl; // the key is held with Ctrl
    const char* key;
};
constexpr ButtonName Names[HintButtonCount] = {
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

} // namespace

text::Id hintOf(int button) {
    return Hints[button];
}

std::optional<std::string> startHintOf(int button) {
    const std::optional<text::Id> id = button < 9 ? ToolbarStartHints[button] : Hints[button];
    if (!id) return std::nullopt;
    return std::string(text::pair(*id).german);
}

text::Id faceOf(int button) {
    return Faces[button];
}

std::string nameOf(int button) {
    return text::get(Names[button].name);
}

std::string keyOf(int button) {
    const ButtonName& n = Names[button];
    if (*n.key == '\0') return {};
    return std::string(text::get(text::Id::KeyWord)) + (n.ctrl ? text::get(text::Id::CtrlKey) : "") + n.key;
}

} // namespace parzella::win
