// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>

class QWidget;

namespace valtrin {

// The window's outer frame where and as large as the window description puts it.
inline constexpr QRect kDescribedFrame(201, 213, 868, 910);

// The described frame when it lies within the screen's available area;
// otherwise moved up and left only as far as needed, and no larger than the
// area (the client area then scrolls). When only one direction is cut, the
// other grows by `scrollBar` (the scroll bar's width) where the area has
// room, so that only the cut direction scrolls.
QRect FitToScreen(const QRect& described, const QRect& available, int scrollBar = 0);

// Gives a window the frame FitToScreen makes of `frame` on the screen it is
// on (for a window being shown, whose frame is known).
void FitWindowToScreen(QWidget* window, const QRect& frame);

}  // namespace valtrin
