// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "ControlText.h"
#include "cipher/Keyword.h"

// Steps come from three sources, a press on either half of the widget, the repeat timer while that
// press lasts, and the Up and Down keys caught in the associated edit, and all run through step().
// It takes over a number typed in the edit, moves within the range, writes the text back and then
// emits clicked. pressed_ links mouse, timer and painting: it holds the direction until the
// release sets it to 0.
TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    repeat_.setInterval(50);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // start(400) in mousePressEvent also changed the interval, so the first timeout sets it
        // back to 50 ms for the steps that follow.
        repeat_.setInterval(50);
        if (pressed_)
            step(pressed_);
    });
}

void TUpDown::setAssociate(QLineEdit* edit)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_)
        associate_->installEventFilter(this);
}

void TUpDown::setRange(int min, int max)
{
    min_ = min;
    max_ = max;
    // A position outside the new range moves to its nearer end; the edit's text is left alone and
    // clicked is not emitted.
    position_ = qBound(min_, position_, max_);
}

void TUpDown::step(int direction)
{
    // A position within the range in the field, read as the commands read
    // it, is where the step starts.
    if (associate_) {
        // Text that is no number or lies outside the range leaves position_ as it was, so the step
        // starts from the last position.
        try {
            const std::int32_t typed = valtrin::StrToInt(valtrin::ReadText(associate_));
            if (typed >= min_ && typed <= max_)
                position_ = typed;
        } catch (const valtrin::ConvertError&) {
        }
    }
    const int next = qBound(min_, position_ + direction, max_);
    if (next == position_)
        return;
    position_ = next;
    if (associate_)
        valtrin::ReplaceText(associate_, QString::number(position_));
    update();
    emit clicked(direction > 0);
}

void TUpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Two small buttons, the upper and the lower half, each with its arrow.
    for (int i = 0; i < 2; ++i) {
        const int direction = i == 0 ? 1 : -1;
        QStyleOptionButton half;
        half.initFrom(this);
        half.rect = i == 0 ? QRect(0, 0, width(), height() / 2)
                           : QRect(0, height() / 2, width(), height() - height() / 2);
        half.state |= pressed_ == direction ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &half, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = half.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = event->position().y() < height() / 2.0 ? 1 : -1;
    step(pressed_);
    repeat_.start(400);
    update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent*)
{
    pressed_ = 0;
    repeat_.stop();
    update();
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the arrow key from the edit itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
