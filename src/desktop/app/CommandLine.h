#pragma once
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace parzella {

// The game's own command line, read before Qt is started, so that --help and --version work
// without a display. Qt's own options (-platform, -style, -reverse...) are let through to Qt;
// anything else ends the program with a message.
struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    // For Error: what was wrong, naming the argument.
    std::string error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

std::string helpText();
std::string versionText();

// Handles the command line: prints the help or the version to `out`, or the error to `err`, and
// returns the exit status (0, 2 for a wrong argument, 1 when the output could not be written);
// nothing when the game should start.
std::optional<int> commandLineExit(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

// One of Qt's own options, passed through unread. Qt takes "--name" the same as "-name".
struct QtOption {
    std::string_view name;  // with one leading '-'
    bool takesValue;        // the next argument is its value
    bool takesEquals;       // also written "-name=value"
    bool x11Only;           // read only by the X11 platform plug-in
};
std::span<const QtOption> qtOptions();

} // namespace parzella
