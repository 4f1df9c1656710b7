#include "ControlTexts.h"

namespace parzella::text {

namespace {

constexpr Id Hints[HintButtonCount] = {
    Id::HintNew,
    Id::HintPause,
    Id::HintSound,
    Id::HintBackground,
    Id::HintHighscores,
    Id::HintExit,
    Id::HintRules,
    Id::HintInfo,
    Id::HintTongue,
    Id::HintTurnLeft,
    Id::HintTurnRight,
    Id::HintMirrorHorizontal,
    Id::HintMirrorVertical,
    Id::HintBomb,
    Id::HintHammer,
};

// The toolbar's hints until a language is chosen; the language button has none yet.
constexpr std::optional<Id> ToolbarStartHints[9] = {
    Id::StartHintNew,        Id::StartHintPause,      Id::StartHintSound,
    Id::StartHintBackground, Id::StartHintHighscores, Id::StartHintExit,
    Id::StartHintRules,      Id::StartHintInfo,       std::nullopt,
};

constexpr Id Faces[HintButtonCount] = {
    Id::FaceNew,
    Id::FacePause,
    Id::FaceSound,
    Id::FaceBackground,
    Id::FaceHighscores,
    Id::FaceExit,
    Id::FaceRules,
    Id::FaceInfo,
    Id::FaceTongue,
    Id::FaceTurnLeft,
    Id::FaceTurnRight,
    Id::FaceMirrorHorizontal,
    Id::FaceMirrorVertical,
    Id::FaceBomb,
    Id::FaceHammer,
};

// What each button does, with the key that does the same: the names a screen reader speaks.
struct ButtonName {
    Id name;
    bool ctrl; // the key is held with Ctrl
    const char* key;
};
constexpr ButtonName Names[HintButtonCount] = {
    {Id::NameNew, true, "N"},
    {Id::NamePause, false, "P"},
    {Id::NameSound, false, "M"},
    {Id::NameBackground, false, "B"},
    {Id::NameHighscores, true, "H"},
    {Id::NameExit, true, "Q"},
    {Id::NameRules, false, "F1"},
    {Id::NameInfo, false, ""},
    {Id::NameTongue, false, ""},
    {Id::NameTurnLeft, false, "F5"},
    {Id::NameTurnRight, false, "F6"},
    {Id::NameMirrorHorizontal, false, "F7"},
    {Id::NameMirrorVertical, false, "F8"},
    {Id::NameBomb, false, "F9"},
    {Id::NameHammer, false, "F10"},
};

} // namespace

Id hintOf(int button) {
    return Hints[button];
}

std::optional<std::string> startHintOf(int button) {
    const std::optional<Id> id = button < 9 ? ToolbarStartHints[button] : Hints[button];
    if (!id) return std::nullopt;
    return std::string(pair(*id).german);
}

Id faceOf(int button) {
    return Faces[button];
}

std::string nameOf(int button) {
    return get(Names[button].name);
}

std::string keyOf(int button) {
    const ButtonName& n = Names[button];
    if (*n.key == '\0') return {};
    return std::string(get(Id::KeyWord)) + (n.ctrl ? get(Id::CtrlKey) : "") + n.key;
}

} // namespace parzella::text
