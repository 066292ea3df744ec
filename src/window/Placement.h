// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>

namespace valtrin {

// The window's outer frame where and as large as the window description puts it.
inline constexpr QRect kDescribedFrame(201, 213, 868, 910);

// The described frame when it lies within the screen's available area;
// otherwise moved up and left only as far as needed, and no larger than the
// area (the client area then scrolls).
QRect FitToScreen(const QRect& described, const QRect& available);

}  // namespace valtrin
