#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace parzella {

// Holds the six sound cues and plays them on one audio device, opened when the player is made.
// Every cue is converted to the device's format when it is loaded, so playing is only a copy into
// the device's queue: it returns at once, and the newest cue cuts off the one that sounds.
// Without a device (no sound server, an unknown driver) every cue is silent and nothing else changes.
class SoundPlayer {
public:
    static constexpr int FirstCue = 1;
    static constexpr int LastCue = 6;

    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Parses a complete WAVE file image and keeps it converted for the device. Bad or empty data
    // leaves the cue silent and returns false; so does a cue number outside 1..6.
    bool load(int cue, const std::uint8_t* data, std::size_t size);
    // The same from a Qt resource (":/sounds/...") or any file QFile can read.
    bool loadResource(int cue, const QString& path);
    // The game's six cues from the resources; returns how many of them loaded.
    int loadDefaultCues();

    // Stops whatever sounds and starts the cue. Does nothing without a device, for an empty cue or
    // for a number outside 1..6.
    void play(int cue);

    bool hasDevice() const { return device_ != 0; }

    // The format cues are converted to: the device's when one is open, else the one that was asked for.
    int outputRate() const { return rate_; }
    int outputChannels() const { return channels_; }
    int outputBytesPerFrame() const { return bytesPerFrame_; }

    // What the device still has to play, in bytes, and a converted cue (empty when silent).
    std::size_t queuedBytes() const;
    const std::vector<std::uint8_t>& cueData(int cue) const;
    std::size_t cueBytes(int cue) const { return cueData(cue).size(); }
    // The SDL device id (0 without a device), so a test can lock the device while it looks at the queue.
    std::uint32_t deviceId() const { return device_; }

private:
    static bool validCue(int cue) { return cue >= FirstCue && cue <= LastCue; }

    bool audioInitialised_ = false;
    std::uint32_t device_ = 0;
    std::uint16_t format_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    int bytesPerFrame_ = 0;
    std::array<std::vector<std::uint8_t>, LastCue> cues_;
};

} // namespace parzella
