#include "CommandLine.h"

#include <array>

#ifndef PARZELLA_VERSION
#error "PARZELLA_VERSION must be set by the build"
#endif

namespace parzella {

namespace {

// What Qt 6 reads and removes from the command line when the application object is made. Every
// entry is checked against Qt itself by the tests (an option Qt would not take is an error here,
// not a silent no-op). Qt's own -h/-v belong to QCommandLineParser, which the game does not use.
constexpr std::array qtOptionTable{
    // QGuiApplication and QApplication, on every platform.
    QtOption{"-platform", true, false, false},
    QtOption{"-platformpluginpath", true, false, false},
    QtOption{"-platformtheme", true, false, false},
    QtOption{"-plugin", true, false, false},
    QtOption{"-qwindowgeometry", true, false, false},
    QtOption{"-qwindowicon", true, false, false},
    QtOption{"-qwindowtitle", true, false, false},
    QtOption{"-session", true, false, false},
    QtOption{"-style", true, true, false},
    QtOption{"-stylesheet", true, true, false},
    QtOption{"-qmljsdebugger", false, true, false},
    QtOption{"-reverse", false, false, false},
    QtOption{"-widgetcount", false, false, false},
    QtOption{"-testability", false, false, false},
    // On X11 only; under another platform Qt leaves them unread and they do nothing.
    QtOption{"-display", true, false, true},
    QtOption{"-geometry", true, false, true},
    QtOption{"-title", true, false, true},
    QtOption{"-icon", true, false, true},
    QtOption{"-name", true, false, true},
    QtOption{"-visual", true, false, true},
    QtOption{"-nograb", false, false, true},
    QtOption{"-dograb", false, false, true},
};

// The option Qt sees in an argument, or null. Sets `inlineValue` for "-name=value".
const QtOption* findQtOption(std::string_view arg, bool& inlineValue) {
    if (arg.size() < 2 || arg[0] != '-') return nullptr;
    if (arg.starts_with("--")) arg.remove_prefix(1);
    const auto eq = arg.find('=');
    for (const QtOption& o : qtOptionTable) {
        if (arg == o.name) {
            inlineValue = false;
            return &o;
        }
        if (o.takesEquals && eq == o.name.size() && arg.starts_with(o.name)) {
            inlineValue = true;
            return &o;
        }
    }
    return nullptr;
}

CommandLine failure(std::string message) { return {CommandLine::Action::Error, std::move(message)}; }

} // namespace

std::span<const QtOption> qtOptions() { return qtOptionTable; }

CommandLine parseCommandLine(int argc, const char* const* argv) {
    // The first of --help, --version or a wrong argument decides, reading from the left.
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (endOfOptions) return failure("unexpected argument '" + std::string(arg) + "'");
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") return {CommandLine::Action::Help, {}};
        if (arg == "-v" || arg == "--version") return {CommandLine::Action::Version, {}};
        bool inlineValue = false;
        if (const QtOption* o = findQtOption(arg, inlineValue)) {
            if (o->takesValue && !inlineValue) {
                if (i + 1 >= argc) return failure("option '" + std::string(arg) + "' needs a value");
                ++i; // Qt takes the next argument as it stands, even one starting with '-'.
            }
            continue;
        }
        if (arg.starts_with('-') && arg.size() > 1) return failure("unknown option '" + std::string(arg) + "'");
        return failure("unexpected argument '" + std::string(arg) + "'");
    }
    return {};
}

std::string helpText() {
    return "Usage: parzella [OPTION]...\n"
           "A puzzle game for one player against the clock: turn and mirror pieces of square\n"
           "stones and drop them onto a board of 20 x 15 cells before the time runs out.\n"
           "\n"
           "  -h, --help       print this help and exit\n"
           "  -v, --version    print the version and exit\n"
           "\n"
           "Qt's own options are passed on to Qt, among them:\n"
           "  -platform NAME   the window system: xcb (X11) or wayland\n"
           "  -style NAME      the look of the controls, such as Fusion\n"
           "  -reverse         lay the windows out from right to left\n"
           "  -display DISPLAY the X server to use\n"
           "\n"
           "Settings and best scores: $XDG_CONFIG_HOME/Zerebrix/Parzella/V2.conf\n"
           "(~/.config/Zerebrix/Parzella/V2.conf when XDG_CONFIG_HOME is unset).\n"
           "In the game, F1 shows the rules.\n";
}

std::string versionText() {
    return "parzella " PARZELLA_VERSION "\n"
           "Copyright (c) 2026 The Parzella developers\n"
           "MIT License: free to use, copy, change and pass on; no warranty.\n";
}

std::optional<int> commandLineExit(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    const CommandLine cl = parseCommandLine(argc, argv);
    switch (cl.action) {
    case CommandLine::Action::Play:
        return std::nullopt;
    case CommandLine::Action::Error:
        std::fprintf(err, "parzella: %s\nTry 'parzella --help' for more information.\n", cl.error.c_str());
        return 2;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        break;
    }
    const std::string text = cl.action == CommandLine::Action::Help ? helpText() : versionText();
    // A full disk or a closed pipe must not pass for success.
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("parzella: could not write the output\n", err);
        return 1;
    }
    return 0;
}

} // namespace parzella
