// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Analyse's chart: the shares of the letters in the plaintext, the
// ciphertext and German, by letter or each by falling share (by rank).
#include <QChartView>
#include <array>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;

// Per cent of each letter A to Z.
using LetterShares = std::array<double, 26>;

// How a share is written in Analyse: two places, the locale's separator.
QString PercentText(double share);

class ShareChart : public QChartView {
    Q_OBJECT
public:
    ShareChart();

    void setShares(const LetterShares& plain, const LetterShares& cipher, const LetterShares& german);
    // PNG or SVG, by the file's ending; false when it cannot be written.
    bool save(const QString& path);

public slots:
    void showByRank(bool byRank);

private slots:
    void showShareUnderMouse(bool on, int index, QBarSet* set);

private:
    void showBars();

    std::array<LetterShares, 3> shares_{};  // plain, cipher, German
    bool byRank_ = false;
    QBarSeries* series_ = nullptr;
    QBarCategoryAxis* categories_ = nullptr;
};
