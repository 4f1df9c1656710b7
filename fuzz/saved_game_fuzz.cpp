// Feeds arbitrary texts to the reader of a kept game, once as they are and once with a check line
// that matches them, so that the checks behind it are reached too. Nothing may crash, hang or read
// out of bounds, and a text the reader takes is exactly the text written for the game it read: the
// reader takes the writer's form and nothing else.
#include "core/game/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace parzella;

namespace {

void readBack(const std::string& text) {
    if (const auto game = readSavedGame(text))
        if (savedGameText(*game) != text)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readBack(text);
    char check[16];
    std::snprintf(check, sizeof check, "%08x", savedGameCheck(text));
    readBack(text + "check " + check + "\n");
    return 0;
}
