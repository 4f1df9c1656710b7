#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace parzella {

// Holds the six sound cues and plays them on one audio device. SDL, the device and the conversion
// of the cues to the device's format all wait for open() or the first cue that sounds: a game that
// stays silent never loads the sound libraries. Not thread-safe: the game keeps its player on the
// speaker's thread (Speaker), which is the only one to call it.
// Once the device is open, playing is only a copy into its queue: it returns at once, and the
// newest cue cuts off the one that sounds. Without a device (no SDL, no sound server, an unknown
// driver) every cue is silent and nothing else changes.
class SoundPlayer {
public:
    static constexpr int FirstCue = 1;
    static constexpr int LastCue = 6;

    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Reads a complete WAVE file image (PCM of 8, 16 or 32 bits or 32-bit float, 1 to 8 channels)
    // and keeps its samples, converted at once when the device is already open. Bad or empty data
    // leaves the cue silent and returns false; so does a cue number outside 1..6.
    bool load(int cue, const std::uint8_t* data, std::size_t size);
    // The same from a Qt resource (":/sounds/...") or any file QFile can read.
    bool loadResource(int cue, const QString& path);
    // The game's six cues from the resources; returns how many of them loaded.
    int loadDefaultCues();

    // Loads SDL, opens the audio device and converts the cues loaded so far to its format. Only the
    // first call tries (and the first after rest()): a player that found no device stays silent and
    // does not try again.
    // Returns whether a device is open.
    bool open();

    // Tries the device again after it failed to open or went away (a sound server that restarted):
    // closes what is left of it, starts SDL's audio afresh and opens the device. Does nothing
    // while a working device is open. Returns whether a device is open. It can take a while: the
    // game calls it only from its sound thread, and not more often than every two seconds.
    bool retry();
    // Releases what SDL keeps for the calling thread (its error text). A thread that SDL did not
    // start calls it last, after its players are gone.
    static void endThread();
    // Whether the open device stopped by itself (its sound server went away).
    bool deviceLost() const;

    // Closes the device once it has nothing left to play, and returns whether it did; the cues and
    // SDL stay, and the next cue opens the device again. An open device keeps its audio thread
    // busy even in silence, so the game closes it when no cue has sounded for a while.
    bool rest();
    bool resting() const { return resting_; }

    // Opens the device when the first cue sounds, then stops whatever sounds and starts the cue.
    // Does nothing without a device, for an empty cue or for a number outside 1..6.
    void play(int cue);

    // Whether a device is open; false until open() or the first play.
    bool hasDevice() const { return device_ != 0; }

    // The format cues are converted to: the device's once it is open, else the one that is asked for.
    int outputRate() const { return rate_; }
    int outputChannels() const { return channels_; }
    int outputBytesPerFrame() const { return bytesPerFrame_; }

    // What the device still has to play, in bytes (0 without a device).
    std::size_t queuedBytes() const;
    // A cue's samples, empty when it is silent: in the device's format once the device is open,
    // until then as the file holds them.
    const std::vector<std::uint8_t>& cueData(int cue) const;
    std::size_t cueBytes(int cue) const { return cueData(cue).size(); }
    // The SDL device id (0 without a device), so a test can lock the device while it looks at the queue.
    std::uint32_t deviceId() const { return device_; }

private:
    // A cue's samples and their format (an SDL_AudioFormat, the channels and the rate).
    struct Cue {
        std::uint16_t format = 0;
        int channels = 0;
        int rate = 0;
        std::vector<std::uint8_t> samples;
    };

    static bool validCue(int cue) { return cue >= FirstCue && cue <= LastCue; }
    // Converts a cue to the open device's format; a cue that cannot be converted becomes silent.
    void convertForDevice(Cue& cue) const;
    // Loads SDL and starts its audio, once for each try.
    bool startAudio();
    // Opens the device in the format the cues are played in; SDL's audio is already started.
    bool openDevice();

    bool openTried_ = false;
    bool resting_ = false;
    bool audioInitialised_ = false;
    std::uint32_t device_ = 0;
    std::uint16_t format_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    int bytesPerFrame_ = 0;
    std::array<Cue, LastCue> cues_;
};

} // namespace parzella
