#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace parzella::win {

// The game's six cues (sndSweep .. sndTurn), each a whole WAVE file image played from memory through
// PlaySoundW: asynchronous, so a cue returns at once, and the newest cutting off the last. Without a
// wave output device every cue is silent; a cue the system refuses is dropped and the game goes on.
class Sound {
public:
    static constexpr int FirstCue = 1;
    static constexpr int LastCue = 6;
    // Cue k's file image at index k - 1; an empty or damaged one stays silent. The bytes must outlive
    // the Sound.
    using Cues = std::array<std::span<const std::uint8_t>, LastCue>;

    // The cues built into the exe (resources/sounds/).
    Sound();
    explicit Sound(const Cues& cues);
    // Stops a cue that still sounds, before its bytes could go.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts the cue and returns at once; a number outside 1..6, an empty cue or no device does
    // nothing. Never throws.
    void play(int cue) noexcept;
    // Whether the system had a wave output device at the last cue (or at the start).
    bool hasDevice() const { return device_; }
    // How many cues were handed to the system so far, and how many of those it refused.
    std::size_t cuesHanded() const { return handed_; }
    std::size_t cuesRefused() const { return refused_; }

    // Whether bytes are a whole RIFF WAVE image: the system reads as far as the image's header says,
    // so a header that claims more than there is would have it read past the cue.
    static bool isWaveImage(std::span<const std::uint8_t> bytes);

    // The six cues' files under resources/.
    static const std::array<const char*, LastCue>& cueFiles();

private:
    Cues cues_{};
    bool device_ = false;
    std::size_t handed_ = 0;
    std::size_t refused_ = 0;
};

} // namespace parzella::win
