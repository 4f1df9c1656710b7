#pragma once

// Everything the game shows or plays that is not text: the art sheets, the icon, the button pictures,
// the dialog art and the sound cues. Each function draws one picture from fixed seeds, so two runs give
// the same pixels.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace artgen {

// 720 x 60: twelve tileable 60 x 60 patterns side by side.
QImage backgroundSheet();

// 320 x 20: the sunken open tile, fourteen raised level tiles and a plain raised tile.
QImage cellSheet();

// The window icon at size x size pixels; the 32 x 32 one keeps to the standard 16 colours.
QImage icon(int size);
QByteArray iconSvg();
// The icon drawn `inner` pixels wide in the middle of a black square of `size`, for home screens that
// cut their own shape out of an icon: a maskable one keeps all its blocks inside the middle circle of
// 80 % (the part every such shape keeps), a touch icon clear of rounded corners.
QImage iconOnGround(int size, int inner);

// A toolbar or game button picture by name, drawn at scale 1 or 2 (the high-density twin).
QImage button(const QString& name, int scale);
extern const char* const ButtonNames[15];

// Small glyphs and flags of the dialogs (ok, yes, no, flags-en, flags-de), at scale 1 or 2.
QImage dialogGlyph(const QString& name, int scale);
extern const char* const GlyphNames[5];

// 100 x 75 emblem of the game and 121 x 69 emblem of the freeware authors' association, at scale 1
// or 2 (the high-density twin).
QImage emblem(int scale);
QImage association(int scale);

// The six cues as complete 8-bit mono WAVE files, by file name without extension.
QByteArray sound(const QString& name);
extern const char* const SoundNames[6];

} // namespace artgen
