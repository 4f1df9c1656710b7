// Plays one cue through the game's sound player and waits until it has sounded.
//
//   play_cue CUE WAV                       load WAV as CUE and play it
//   play_cue CUE WAV CUE2 WAV2 AFTER_MS    ... and AFTER_MS later play CUE2, which cuts CUE off
//
// WAV is a file or a built-in resource such as :/sounds/turn.wav. A cue number outside 1..6 plays
// nothing, which makes a silent run. SDL_AUDIODRIVER defaults to pulseaudio.
// Exit status: 0 when done, 2 when no audio device opened, 64 for bad arguments.
#include "desktop/view/SoundPlayer.h"

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool parseInt(const char* s, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(s, &used);
        return s[used] == '\0';
    } catch (...) {
        return false;
    }
}

void waitUntilPlayed(const parzella::SoundPlayer& player) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (player.queuedBytes() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    // The device's own buffer and the sound server's still hold the last few milliseconds.
    std::this_thread::sleep_for(400ms);
}

} // namespace

int main(int argc, char** argv) {
    int cue = 0;
    int cue2 = 0;
    int afterMs = 0;
    if ((argc != 3 && argc != 6) || !parseInt(argv[1], cue) ||
        (argc == 6 && (!parseInt(argv[3], cue2) || !parseInt(argv[5], afterMs) || afterMs < 0))) {
        std::fprintf(stderr, "usage: play_cue CUE WAV [CUE2 WAV2 AFTER_MS]\n");
        return 64;
    }
    setenv("SDL_AUDIODRIVER", "pulseaudio", 0);

    // As in the game: the cues load first, and the device opens after them.
    parzella::SoundPlayer player;
    const bool loaded = player.loadResource(cue, QString::fromLocal8Bit(argv[2]));
    const bool loaded2 = argc == 6 && player.loadResource(cue2, QString::fromLocal8Bit(argv[4]));
    if (!player.open()) {
        std::fprintf(stderr, "play_cue: no audio device opened\n");
        return 2;
    }
    std::fprintf(stderr, "play_cue: device %d Hz, %d channel(s), %d bytes a frame; cue %d %s, %zu bytes\n",
                 player.outputRate(), player.outputChannels(), player.outputBytesPerFrame(), cue,
                 loaded ? "loaded" : "empty", player.cueBytes(cue));
    if (argc == 6)
        std::fprintf(stderr, "play_cue: cue %d %s, %zu bytes, after %d ms\n", cue2,
                     loaded2 ? "loaded" : "empty", player.cueBytes(cue2), afterMs);

    player.play(cue);
    if (argc == 6) {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        player.play(cue2);
    }
    waitUntilPlayed(player);
    return 0;
}
