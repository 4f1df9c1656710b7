// The module's entry points. The page calls them one at a time through its command queue and waits
// for each to finish: a command may sleep between effect frames or wait for a dialog, and a second
// call into the module meanwhile would run on the sleeping one's stack.
#include "WebGame.h"

#include <algorithm>
#include <cstddef>
#include <emscripten.h>
#include <memory>

using namespace parzella;
using namespace parzella::web;

namespace {

std::unique_ptr<WebGame> game;

EM_JS(int, page_hidden, (), { return document.hidden ? 1 : 0; });

// After every command, tick and key: a write the browser refused is shown, and the words follow the
// model and the language. The module is built without C++ exceptions; a failure nothing can mend
// (memory used up) ends it, and the page says so (Module.onAbort).
template <typename F> void guarded(F f) {
    if (!game)
        return;
    f();
    game->reportRefusal();
    game->describe();
    game->keep();
}

} // namespace

extern "C" {

// Makes the game; seed 0 deals from the clock.
EMSCRIPTEN_KEEPALIVE void web_create(double seed) { game = std::make_unique<WebGame>(static_cast<std::uint64_t>(seed)); }

// 0: the canvas, 1: the backgrounds sheet (720 x 60), 2: the cells sheet (320 x 20); R, G, B, A bytes.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_raster(int which) { return game ? game->sheet(which) : nullptr; }

// The pattern the game will start with (the page fetches its pixels before the start).
EMSCRIPTEN_KEEPALIVE int web_pattern() { return game ? game->startingPattern() : 0; }

// The page has come to life: from now on it hears what a screen reader says of the field.
EMSCRIPTEN_KEEPALIVE void web_page_ready() {
    guarded([] { game->pageReady(); });
}

EMSCRIPTEN_KEEPALIVE void web_start() {
    guarded([] { game->start(); });
}
EMSCRIPTEN_KEEPALIVE void web_activate() {
    guarded([] { game->activate(); });
}
// button 0 left, 1 middle, 2 right (the browser's numbers); mods bit 1 shift, 2 ctrl, 4 alt.
EMSCRIPTEN_KEEPALIVE void web_press(int button, int mods, int x, int y) {
    guarded([=] {
        const MouseButton b = button == 2 ? MouseButton::Right : button == 1 ? MouseButton::Middle : MouseButton::Left;
        game->press(b, KeyModifiers{(mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0}, x, y);
    });
}
EMSCRIPTEN_KEEPALIVE void web_command(int c) {
    guarded([=] { game->command(static_cast<Command>(c)); });
}
// key: the shared key's number (core/control/Keys.h, Key); mods bit 1 ctrl, 2 alt, 4 the system key.
EMSCRIPTEN_KEEPALIVE void web_key(int key, int mods, int repeat) {
    guarded([=] {
        const bool known = key > 0 && key <= static_cast<int>(control::Key::F10);
        game->key(control::KeyPress{known ? static_cast<control::Key>(key) : control::Key::Other, (mods & 1) != 0,
                                    (mods & 2) != 0, (mods & 4) != 0, repeat != 0});
    });
}
EMSCRIPTEN_KEEPALIVE void web_tick() {
    guarded([] { game->tick(page_hidden() != 0); });
}
EMSCRIPTEN_KEEPALIVE void web_pointer(int c, int r) {
    guarded([=] { game->pointer(c, r); });
}
// A finger's aim at board cell (c, r), (0, 0) for none, and its lift with the cell shown last.
EMSCRIPTEN_KEEPALIVE void web_aim(int c, int r) {
    guarded([=] { game->aim(c, r); });
}
EMSCRIPTEN_KEEPALIVE void web_aim_drop(int c, int r) {
    guarded([=] { game->dropAimed(c, r); });
}

// The benchmark's full redraw (make bench): milliseconds per redraw, the mean of n. Called only when
// no command is under way.
EMSCRIPTEN_KEEPALIVE double web_time_redraw(int n) { return game ? game->timeRedraw(std::max(n, 1)) : 0; }

// Where the page reads the model without calling in (the leave question, the test view): the
// model's address, then the offsets of its fields, then the keyboard target's and the finger's aim's
// addresses, then the kept game's text (NUL-ended ASCII, empty when there is nothing to keep).
EMSCRIPTEN_KEEPALIVE const int* web_layout() {
    static int layout[12];
    if (!game)
        return nullptr;
    const GameModel& m = game->model();
    layout[0] = static_cast<int>(reinterpret_cast<std::uintptr_t>(&m));
    layout[1] = static_cast<int>(offsetof(GameModel, FState));
    layout[2] = static_cast<int>(offsetof(GameModel, FLevel));
    layout[3] = static_cast<int>(offsetof(GameModel, FScore));
    layout[4] = static_cast<int>(offsetof(GameModel, FTimeLeft));
    layout[5] = static_cast<int>(offsetof(GameModel, FTimeTotal));
    layout[6] = static_cast<int>(offsetof(GameModel, FBackIndex));
    layout[7] = static_cast<int>(offsetof(GameModel, FPiece));
    layout[8] = static_cast<int>(offsetof(GameModel, FBoard));
    layout[9] = static_cast<int>(reinterpret_cast<std::uintptr_t>(&game->game().target));
    layout[10] = static_cast<int>(reinterpret_cast<std::uintptr_t>(game->aimCell()));
    layout[11] = static_cast<int>(reinterpret_cast<std::uintptr_t>(game->keptText()));
    return layout;
}
}

