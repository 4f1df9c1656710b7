#pragma once

namespace parzella::win {

// The game's six cues (sndSweep .. sndTurn), played from the exe's own resources through
// PlaySoundW: asynchronous, the newest cutting off the last. Without an output device every cue is
// silent; a cue the system refuses is dropped and the game goes on.
class Sound {
public:
    Sound();
    // Starts the cue and returns at once; a number outside 1..6 or a missing cue does nothing.
    void play(int cue);
    // Whether the system has a wave output device.
    bool hasDevice() const { return device_; }

private:
    bool device_ = false;
};

} // namespace parzella::win
