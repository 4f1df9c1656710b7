#include "desktop/view/SoundLibrary.h"

#include <dlfcn.h>

namespace parzella::soundlib {

void* openSdl() {
    return dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
}

void* symbol(void* library, const char* name) {
    return library == nullptr ? nullptr : dlsym(library, name);
}

namespace {

// ALSA's error handler takes printf-style arguments; this one drops them.
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietSystemAudio() {
    // SDL's ALSA driver opens the same library by its name, so the handler set here is the one
    // it sees. Without a sound card ALSA would otherwise print a dozen lines at every try.
    // A machine without ALSA has nothing to quieten.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa == nullptr) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set == nullptr) return false;
        set(&dropAlsaMessage);
        return true; // ALSA stays loaded, or the handler would point into nothing
    }();
    (void)done;
}

} // namespace parzella::soundlib
