#pragma once
#include "Texts.h"

#include <optional>
#include <string>

namespace parzella::text {

// What the main window's fifteen speed buttons are called, the same in every front end, in the order
// their hints are set: New, Pause, sound, Back, HighScore, Exit, Rules, Info, Tongue, left, right,
// horiz, vert, Blast, GiveUp.
constexpr int HintButtonCount = 15;

// The hint (tool tip) in the language chosen now.
Id hintOf(int button);
// The hint before a language is first applied: the toolbar's in their first German wording, none for
// the language button; the field's buttons start with the German of their own hints.
std::optional<std::string> startHintOf(int button);
// What a button shows when its picture is missing.
Id faceOf(int button);
// What a screen reader reads: the plain name, and the key that does the same ("Taste Strg+N"),
// empty for a button without one. In the language chosen now. The hints stay as they are, for the eye.
std::string nameOf(int button);
std::string keyOf(int button);

} // namespace parzella::text
