#pragma once

// A handful of letters drawn as strokes, for the words on the emblems. The pictures must come out the
// same on every machine, so they cannot depend on the fonts that happen to be installed.
//
// Letters are designed 10 units tall (capitals from 0 to 10, small letters from 4 to 10) and known
// only for the words we write: "Parzella" and "Freeware".

#include <QPainterPath>
#include <QString>

namespace artgen {

// The centre lines of the word's strokes, starting at the origin, in letter units.
QPainterPath wordStrokes(const QString& word, double spacing = 1.6);

// The width of the word in letter units, without the stroke's own thickness.
double wordWidth(const QString& word, double spacing = 1.6);

} // namespace artgen
