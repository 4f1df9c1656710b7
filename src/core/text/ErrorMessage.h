#pragma once
#include <exception>
#include <string>

namespace parzella::text {

// What the error box says about something a command threw, in the language chosen now: a refused
// write of the stored values says what the store said (its message is already in that language);
// running out of memory, or any other failure with its own words after ours. Something thrown that is
// no std::exception is the table's UnexpectedError.
std::string errorMessage(const std::exception& e);

} // namespace parzella::text
