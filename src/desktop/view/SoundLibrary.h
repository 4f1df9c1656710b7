#pragma once

// The one platform-bound part of the sound side: finding SDL at run time and keeping the system's
// own audio libraries quiet. The player loads SDL only when sound is wanted; linked in, SDL would
// bring some thirty libraries of sound servers, codecs and displays into every start.
// SoundLibraryPosix.cpp supplies these with dlopen; another platform supplies its own file.
namespace parzella::soundlib {

// Opens the SDL 2 library, or returns null when it is missing. It is never closed: its audio
// thread and device list must not lose their code.
void* openSdl();
// The address of a function of a library openSdl returned, or null.
void* symbol(void* library, const char* name);
// Keeps the platform's audio libraries from writing their own complaints to the terminal when
// the machine has no sound device (the player itself says so once). Called before SDL's audio
// starts; safe to call again.
void quietSystemAudio();

} // namespace parzella::soundlib
