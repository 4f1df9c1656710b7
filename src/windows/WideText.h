#pragma once

#include <string>
#include <string_view>

namespace parzella::win {

// The game's texts are UTF-8; every Windows call takes the W form, so texts cross as UTF-16 here.
// Bytes that are not UTF-8 become U+FFFD on the way in; unpaired surrogates become U+FFFD on the
// way out, so nothing read from the registry or a window can break a conversion.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace parzella::win
