#pragma once

#include "core/draw/Raster.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace parzella::win {

// The bytes of a file of resources/ built into the exe, by its path under resources/
// ("sounds/place.wav", "buttons/new.png", "buttons/new@2x.png", "dialogs/yes.png",
// "art/cells.png", "art/backgrounds.png", "icons/parzella-32.png"); empty when it is not there.
// The bytes stay valid for the life of the process (PlaySoundW with SND_MEMORY relies on it).
std::span<const std::uint8_t> resourceFile(std::string_view path);

// A PNG of resources/ decoded exactly (no gamma, no colour management) into 32-bit pixels in the
// given order, top-down; a null Image (width 0) when it is missing or cannot be read.
draw::Image loadPicture(std::string_view path, draw::PixelOrder order = draw::PixelOrder::Word);

// The same for PNG bytes from elsewhere (the tests' damaged files).
draw::Image decodePicture(std::span<const std::uint8_t> png, draw::PixelOrder order = draw::PixelOrder::Word);

} // namespace parzella::win
