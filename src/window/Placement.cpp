// SPDX-License-Identifier: GPL-3.0-or-later
#include "Placement.h"

#include <algorithm>

namespace valtrin {

QRect FitToScreen(const QRect& described, const QRect& available)
{
    if (available.isEmpty() || available.contains(described))
        return described;
    const QSize size = described.size().boundedTo(available.size());
    const auto fit = [](int place, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(place, areaStart + areaLength - length));
    };
    return QRect(QPoint(fit(described.x(), size.width(), available.x(), available.width()),
                        fit(described.y(), size.height(), available.y(), available.height())),
                 size);
}

}  // namespace valtrin
