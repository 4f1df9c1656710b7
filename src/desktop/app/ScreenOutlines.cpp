#include "ScreenOutlines.h"

namespace parzella {

std::vector<QRect> ScreenOutlines::strips(const QRect& r) {
    if (r.width() <= 0 || r.height() <= 0) return {};
    std::vector<QRect> out{QRect(r.x(), r.y(), r.width(), 1)};
    if (r.height() > 1) out.emplace_back(r.x(), r.bottom(), r.width(), 1);
    if (r.height() > 2) {
        out.emplace_back(r.x(), r.y() + 1, 1, r.height() - 2);
        if (r.width() > 1) out.emplace_back(r.right(), r.y() + 1, 1, r.height() - 2);
    }
    return out;
}

} // namespace parzella
