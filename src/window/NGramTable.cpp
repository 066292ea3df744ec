// SPDX-License-Identifier: GPL-3.0-or-later
#include "NGramTable.h"

#include <QHeaderView>

#include "../analysis/Frequency.h"
#include "../analysis/HandBreaking.h"
#include "ControlText.h"
#include "ShareChart.h"

using namespace valtrin;

// Sets up a read-only grid of fixed size; showRuns() fills it and may do so again for each new
// ciphertext.
NGramTable::NGramTable(const QString& objectName, const QString& title) : QTableWidget(kRows, 4)
{
    setObjectName(objectName);
    setHorizontalHeaderLabels({title, QStringLiteral("Anteil"), QStringLiteral("Deutsch"), QStringLiteral("Anteil")});
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // All rows in view, without a scroll bar.
    const int row = fontMetrics().height() + 6;
    verticalHeader()->setDefaultSectionSize(row);
    // Rows, header and frame above and below: with a row of 20, the ten rows take 200 before the
    // other two are added.
    setFixedHeight(kRows * row + horizontalHeader()->sizeHint().height() + 2 * frameWidth());
}

void NGramTable::showRuns(const std::string& ciphertext, std::size_t n, std::span<const ReferenceShare> german)
{
    const NGramCounts counts = CountNGrams(ciphertext, n, kRows);
    // Removes the cells but keeps the headings. Without it, a shorter list would leave old runs
    // standing in its last rows.
    clearContents();
    for (int r = 0; r < kRows; ++r) {
        const auto at = static_cast<std::size_t>(r);
        // Either list may have fewer than kRows entries; its cells then stay empty while the other
        // side goes on.
        if (at < counts.top.size()) {
            const auto& [run, count] = counts.top[at];
            setItem(r, 0, new QTableWidgetItem(QString::fromStdString(run)));
            setItem(r, 1, new QTableWidgetItem(PercentText(static_cast<double>(PercentOf(count, counts.total)) / 100.0)));
        }
        if (at < german.size()) {
            setItem(r, 2, new QTableWidgetItem(FromAnsi(german[at].run)));
            setItem(r, 3, new QTableWidgetItem(PercentText(german[at].percent)));
        }
    }
}
