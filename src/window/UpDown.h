// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTimer>
#include <QWidget>

class QLineEdit;

// An up-down spinner tied to a line edit: it keeps its position as the
// edit's text and steps it with its arrows or the Up and Down keys.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    void setAssociate(QLineEdit* edit);
    void setRange(int min, int max);
    int position() const { return position_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }

    // One step up (+1) or down (-1), as a click on an arrow does.
    void step(int direction);

signals:
    // A step changed the position; up tells which arrow.
    void clicked(bool up);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int pressed_ = 0;  // direction held down, 0 for none
    QTimer repeat_;
};
