// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of Analyse's tables: the ciphertext's most frequent pairs or triples
// with their shares, beside German's.
#include <QTableWidget>
#include <span>
#include <string>

#include "../analysis/GermanReference.h"

class NGramTable : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    // `title` heads the runs' column ("Paar", "Tripel").
    NGramTable(const QString& objectName, const QString& title);

    // The most frequent runs of `n` letters of the ciphertext (capitals),
    // beside German's.
    void showRuns(const std::string& ciphertext, std::size_t n, std::span<const valtrin::ReferenceShare> german);
};
