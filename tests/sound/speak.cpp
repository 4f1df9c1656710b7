// Drives the game's sound side from standard input, one command a line, so a script can change the
// world around it (stop and start a sound server) between cues:
//
//   play CUE    hand the cue to the speaker, as the game does, and go on at once
//   sync        wait until the speaker has handled everything, then print
//               "device=0|1 opens=N played=N silent=N rests=N"
//   quit        end (so does the end of the input)
//
// The speaker has the game's six cues, rests after five seconds and retries every two, as in the
// game; "speak REST_MS" rests after that many milliseconds instead (0: never). It ends at the end
// of its input. Exit status 1 when the speaker did not get done in time.
#include "desktop/view/SoundPlayer.h"
#include "desktop/view/Speaker.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    parzella::Speaker::Options options;
    if (argc > 1) options.restAfter = std::chrono::milliseconds(std::atoi(argv[1]));
    options.loadCues = [](parzella::SoundPlayer& p) { p.loadDefaultCues(); };
    parzella::Speaker speaker(options);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "play") {
            int cue = 0;
            words >> cue;
            speaker.play(cue);
        } else if (command == "sync") {
            if (!speaker.waitIdle(30s)) {
                std::fprintf(stderr, "speak: the speaker did not get done in 30 s\n");
                return 1;
            }
            const auto r = speaker.report();
            std::printf("device=%d opens=%d played=%d silent=%d rests=%d\n", r.device ? 1 : 0, r.opens,
                        r.cuesPlayed, r.cuesSilent, r.rests);
            std::fflush(stdout);
        } else if (command == "quit") {
            break;
        } else if (!command.empty()) {
            std::fprintf(stderr, "speak: unknown command %s\n", command.c_str());
            return 64;
        }
    }
    return 0;
}
