#include "Sound.h"

namespace parzella::win {

Sound::Sound() {}
void Sound::play(int) {}

} // namespace parzella::win
