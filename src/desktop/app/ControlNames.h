#pragma once

class QString;
class QWidget;

namespace parzella {

class MainControls;

// What the main window's controls are called: the hints (tool tips) for the eye, and the names and
// descriptions assistive technology reads, which say plainly what each button does and which key does
// the same.

// The hints before a language is chosen: German, the toolbar's in their first wording.
void showStartHints(const MainControls& c);
// The hints in the language chosen now.
void showHints(const MainControls& c);
// The names and descriptions of the fifteen buttons, the toolbar and the banner, in the language
// chosen now.
void nameControls(const MainControls& c);

// The window's hint for a control: its tool tip.
void setHint(QWidget* w, const QString& hint);

} // namespace parzella
