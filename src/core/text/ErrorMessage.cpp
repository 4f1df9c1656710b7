/*
 * Chooses the words for a caught exception by its runtime type: two special cases first, then a
 * general sentence around what().
 */
#include "ErrorMessage.h"

#include "Texts.h"
#include "core/records/IniStore.h"

#include <new>

namespace parzella::text {

std::string errorMessage(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return get(Id::OutOfMemory);
    if (dynamic_cast<const SettingsWriteError*>(&e)) return e.what();
    return filled(get(Id::UnexpectedErrorSaying), {e.what()});
}

} // namespace parzella::text
