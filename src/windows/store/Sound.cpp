#include "Sound.h"

#include "windows/Resources.h"

#include <windows.h>

#include <mmsystem.h>

namespace parzella::win {

const std::array<const char*, Sound::LastCue>& Sound::cueFiles() {
    static const std::array<const char*, LastCue> files = {"sounds/sweep.wav",    "sounds/discard.wav",
                                                           "sounds/refuse.wav",   "sounds/place.wav",
                                                           "sounds/gameover.wav", "sounds/turn.wav"};
    return files;
}

namespace {

Sound::Cues builtInCues() {
    Sound::Cues cues{};
    for (std::size_t i = 0; i < cues.size(); ++i)
        cues[i] = resourceFile(Sound::cueFiles()[i]);
    return cues;
}

} // namespace

Sound::Sound() : Sound(builtInCues()) {}

Sound::Sound(const Cues& cues) : cues_(cues), device_(waveOutGetNumDevs() > 0) {}

Sound::~Sound() {
    // The system plays from our bytes: it lets go of them before they can go.
    PlaySoundW(nullptr, nullptr, 0);
}

void Sound::play(int cue) noexcept {
    if (cue < FirstCue || cue > LastCue)
        return;
    const auto bytes = cues_[static_cast<std::size_t>(cue - 1)];
    if (bytes.empty())
        return;
    // Asked at every cue, as a device plugged in later is the player's to use.
    device_ = waveOutGetNumDevs() > 0;
    if (!device_)
        return;
    // A new sound stops the one that plays; no system sound stands in for a refused one, and a
    // refusal is only remembered: the game goes on either way.
    taken_ = PlaySoundW(reinterpret_cast<LPCWSTR>(bytes.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

} // namespace parzella::win
