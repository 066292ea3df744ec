// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShareChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLocale>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// Draws three rows of 26 shares as grouped bars and writes the picture to a file. New shares and a
// change of order are only stored; both then go through showBars, which rebuilds bars, labels and
// scale from what is stored, so they may come in either order. Hovering reads the bars as they
// stand at that moment.
QString PercentText(double share) { return QLocale().toString(share, 'f', 2) + QStringLiteral(" %"); }

ShareChart::ShareChart()
{
    setObjectName(QStringLiteral("Chart"));
    series_ = new QBarSeries;
    // The order must match that of shares_, since showBars pairs sets and shares by index.
    for (const QString& name : {QStringLiteral("Klartext"), QStringLiteral("Geheimtext"), QStringLiteral("Deutsch")})
        series_->append(new QBarSet(name));
    auto* chart = new QChart;
    chart->addSeries(series_);
    chart->setTitle(QStringLiteral("Anteile der Buchstaben"));
    categories_ = new QBarCategoryAxis;
    QFont small = categories_->labelsFont();
    small.setPointSize(7);
    categories_->setLabelsFont(small);      // all 26 letters stay readable
    categories_->setTruncateLabels(false);  // ranks 10 to 26 too, not "…"
    chart->addAxis(categories_, Qt::AlignBottom);
    // A series can be attached only to an axis the chart already holds, hence addSeries and
    // addAxis first.
    series_->attachAxis(categories_);
    auto* values = new QValueAxis;
    values->setTitleText(QStringLiteral("Anteil in %"));
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTickCount(6);
    chart->addAxis(values, Qt::AlignLeft);
    series_->attachAxis(values);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, and with it of the series and axes.
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(560, 360);
    connect(series_, &QBarSeries::hovered, this, &ShareChart::showShareUnderMouse);
    showBars();
}

void ShareChart::setShares(const LetterShares& plain, const LetterShares& cipher, const LetterShares& german)
{
    shares_ = {plain, cipher, german};
    showBars();
}

void ShareChart::showByRank(bool byRank)
{
    byRank_ = byRank;
    showBars();
}

void ShareChart::showBars()
{
    for (int s = 0; s < 3; ++s) {
        // A copy is sorted, so shares_ keeps its letter order and switching back loses nothing.
        LetterShares values = shares_[s];
        if (byRank_)
            std::stable_sort(values.begin(), values.end(), std::greater<>());
        QBarSet* set = series_->barSets()[s];
        // Without this, the new values would be added behind the old 26.
        set->remove(0, set->count());
        for (double v : values)
            set->append(v);
    }
    QStringList names;
    for (int k = 0; k < 26; ++k)
        names << (byRank_ ? QString::number(k + 1) : QString(QChar('A' + k)));
    categories_->setCategories(names);
    categories_->setTitleText(byRank_ ? QStringLiteral("Rang (jede Reihe nach fallendem Anteil)") : QStringLiteral("Buchstabe"));
    double top = 0;
    for (const LetterShares& s : shares_)
        top = std::max(top, *std::max_element(s.begin(), s.end()));
    // Rounds up to a multiple of 5: a top share of 17.4 gives 20. The minimum of 5 keeps a range
    // when all shares are zero. The cast holds because the constructor adds a QValueAxis as the
    // only vertical axis.
    for (auto* axis : chart()->axes(Qt::Vertical))
        static_cast<QValueAxis*>(axis)->setRange(0, std::max(5.0, std::ceil(top / 5) * 5));
}

void ShareChart::showShareUnderMouse(bool on, int index, QBarSet* set)
{
    if (!on) {
        QToolTip::hideText();
        return;
    }
    // The same index finds label and value, so by rank the tip names the rank, not the letter.
    QToolTip::showText(QCursor::pos(),
                       QStringLiteral("%1, %2: %3").arg(set->label(), categories_->at(index), PercentText(set->at(index))));
}

bool ShareChart::save(const QString& path)
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setTitle(QStringLiteral("Anteile der Buchstaben"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        render(&painter);
        return painter.end();
    }
    // Any other ending gets PNG data too, whatever the name says.
    return grab().save(path, "PNG");
}
