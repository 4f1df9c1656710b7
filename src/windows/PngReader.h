#pragma once

#include "core/draw/Raster.h"

#include <cstdint>
#include <span>

namespace parzella::win {

// The game's own PNG reader for the pictures it carries: 8-bit grey, grey with alpha, RGB, RGBA and
// palette pictures without interlacing (what tools/artgen writes), the samples as stored: no gamma or
// colour correction, so the pixels are exactly the desktop's. Every chunk's CRC and the image data's
// Adler-32 are checked; a damaged or other kind of file gives a null Image (width 0).
draw::Image readPng(std::span<const std::uint8_t> png, draw::PixelOrder order);

} // namespace parzella::win
