#pragma once
#include "desktop/view/FieldPainter.h"

#include <future>

namespace parzella {

// Reads the field's two art sheets and makes them ready for the painter on a second thread, while the
// window builds its controls; on this thread, when it is asked for, if no thread is to be had. A sheet
// that is missing or too small becomes plain grey squares: the field still works.
std::future<FieldPainter::Art> startPreparingFieldArt();

} // namespace parzella
