// When SDL comes into the game: not at start, not when cues load, only when the first one sounds.
// This program does not link SDL, and each check runs in a process of its own (the death-test
// style that starts this program afresh), so only the player can have brought SDL in.
#include "desktop/view/SoundPlayer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using parzella::SoundPlayer;

namespace {

bool sdlLoaded() {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return false;
    dlclose(library); // RTLD_NOLOAD counts as a reference too
    return true;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

bool defaultAction(int signal) {
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL;
}

// A second of silence as an 8-bit mono 22050 Hz WAVE image.
std::vector<std::uint8_t> silentWav() {
    const std::uint8_t header[44] = {'R', 'I', 'F',  'F',  0x4c, 0x56, 0,    0,    'W',  'A', 'V',
                                     'E', 'f', 'm',  't',  ' ',  16,   0,    0,    0,    1,   0,
                                     1,   0,   0x22, 0x56, 0,    0,    0x22, 0x56, 0,    0,   1,
                                     0,   8,   0,    'd',  'a',  't',  'a',  0x22, 0x56, 0,   0};
    std::vector<std::uint8_t> wav(sizeof header + 22050, 128);
    std::copy(std::begin(header), std::end(header), wav.begin());
    return wav;
}

void firstCueLoadsSdl() {
    if (sdlLoaded()) fail("SDL is loaded before any player was made: does this program link it?");
    // SDL takes over only signals that are left at their default, so leave them there.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    {
        SoundPlayer player;
        const auto wav = silentWav();
        if (player.loadDefaultCues() != 6) fail("the game's cues did not load");
        if (!player.load(2, wav.data(), wav.size())) fail("a cue did not load");
        player.loadResource(3, QStringLiteral("/nonexistent/cue.wav"));
        player.play(3); // silent: it failed to load
        player.play(7);
        if (sdlLoaded() || player.hasDevice()) fail("SDL was loaded before a cue sounded");

        player.play(2);
        if (!sdlLoaded()) fail("the first cue did not load SDL");
        if (!player.hasDevice()) fail("the first cue did not open the dummy device");
        if (player.queuedBytes() == 0) fail("the first cue did not sound");
        if (!defaultAction(SIGINT) || !defaultAction(SIGTERM)) fail("SDL took over SIGINT or SIGTERM");
    }
    std::exit(0);
}

TEST(SdlLoading, NothingOfSdlIsLoadedUntilTheFirstCueSounds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EXIT(firstCueLoadsSdl(), ::testing::ExitedWithCode(0), "");
}

void everyCueIsSilent() {
    {
        SoundPlayer player;
        const auto wav = silentWav();
        if (!player.load(1, wav.data(), wav.size())) fail("a cue did not load without SDL");
        for (int i = 0; i < 3; ++i)
            player.play(1);
        // With the real SDL the dummy driver would have opened a device.
        if (player.hasDevice() || player.open() || player.queuedBytes() != 0)
            fail("a device opened without a usable SDL");
    }
    std::exit(0);
}

TEST(SdlLoading, WithoutAUsableSdlEveryCueIsSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    QTemporaryDir notALibrary;
    ASSERT_TRUE(notALibrary.isValid());
    QFile empty(QDir(notALibrary.path()).filePath(QStringLiteral("libSDL2-2.0.so.0")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    struct Case {
        const char* what;
        QByteArray dir;
    };
    const Case cases[] = {
        {"a file that is no library", QFile::encodeName(notALibrary.path())},
        {"a library without SDL's audio functions", QByteArrayLiteral(PARZELLA_NOT_SDL_DIR)},
    };
    const char* old = std::getenv("LD_LIBRARY_PATH");
    const std::string saved = old != nullptr ? old : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The child process is a new program, whose loader looks here first.
        setenv("LD_LIBRARY_PATH", c.dir.constData(), 1);
        EXPECT_EXIT(everyCueIsSilent(), ::testing::ExitedWithCode(0), "");
    }
    if (old != nullptr)
        setenv("LD_LIBRARY_PATH", saved.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
}

} // namespace
