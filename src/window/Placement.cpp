// SPDX-License-Identifier: GPL-3.0-or-later
#include "Placement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace valtrin {

// Works out a frame that fits a given area, then applies it to a window. The first function is
// plain arithmetic on rectangles; the second feeds it the screen's area and the style's scroll bar
// width.
QRect FitToScreen(const QRect& described, const QRect& available, int scrollBar)
{
    // An empty area, as for a window without a screen, leaves the frame as described.
    if (available.isEmpty() || available.contains(described))
        return described;
    QSize size = described.size().boundedTo(available.size());
    const bool narrower = size.width() < described.width(), lower = size.height() < described.height();
    // With 868 by 910 in an area of 1920 by 800 and a scroll bar of 17, this gives 885 by 800.
    if (lower && !narrower)
        size.setWidth(std::min(size.width() + scrollBar, available.width()));
    if (narrower && !lower)
        size.setHeight(std::min(size.height() + scrollBar, available.height()));
    const auto fit = [](int place, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(place, areaStart + areaLength - length));
    };
    return QRect(QPoint(fit(described.x(), size.width(), available.x(), available.width()),
                        fit(described.y(), size.height(), available.y(), available.height())),
                 size);
}

void FitWindowToScreen(QWidget* window, const QRect& frame)
{
    const QRect available = window->screen() ? window->screen()->availableGeometry() : QRect();
    const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QRect fitted = FitToScreen(frame, available, scrollBar);
    // resize() takes the size without the window's frame, so the frame's share is subtracted;
    // move() counts from the outer corner.
    window->resize(fitted.size() - (window->frameGeometry().size() - window->size()));
    window->move(fitted.topLeft());
}

}  // namespace valtrin
