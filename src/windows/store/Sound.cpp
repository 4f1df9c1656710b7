#include "Sound.h"

#include "windows/Resources.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstring>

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

bool Sound::isWaveImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    const std::uint32_t riffSize =
        static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
        static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    return riffSize >= 4 && riffSize <= bytes.size() - 8;
}

Sound::Sound(const Cues& cues) : device_(waveOutGetNumDevs() > 0) {
    for (std::size_t i = 0; i < cues.size(); ++i)
        if (isWaveImage(cues[i])) cues_[i] = cues[i];
}

Sound::~Sound() {
    // The system plays from our bytes: it lets go of them before they can go.
    PlaySoundW(nullptr, nullptr, 0);
}

void Sound::play(int cue) noexcept {
    if (cue < FirstCue || cue > LastCue) return;
    const auto bytes = cues_[static_cast<std::size_t>(cue - 1)];
    if (bytes.empty()) return;
    // Asked at every cue, as a device plugged in later is the player's to use.
    device_ = waveOutGetNumDevs() > 0;
    if (!device_) return;
    // A new sound stops the one that plays; no system sound stands in for a refused one, and a
    // refusal is only counted: the game goes on either way.
    ++handed_;
    if (!PlaySoundW(reinterpret_cast<LPCWSTR>(bytes.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT))
        ++refused_;
}

} // namespace parzella::win
