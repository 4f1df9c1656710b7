#include "Tongue.h"

namespace parzella {
std::int32_t Tongue = 1;
}
