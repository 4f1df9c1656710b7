#pragma once
#include <cstdint>

namespace parzella {

// The language of every text: 1 German, any other value English. Every start is German; never stored.
extern std::int32_t Tongue;

inline bool germanTongue() { return Tongue == 1; }

} // namespace parzella
