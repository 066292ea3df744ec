// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Analyse's breaking by hand: each cipher letter (by falling count) with the
// plain letter guessed for it, which the user types over, and the text
// decrypted under the guess.
#include <QGroupBox>
#include <array>
#include <string>

#include "../analysis/HandBreaking.h"

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QTextEdit;

class HandRow : public QGroupBox {
    Q_OBJECT
public:
    HandRow();

    // `columns`: the cipher letters by falling count; `shownCipher`: the
    // ciphertext as decrypted (laid out when word-divided).
    void showGuess(const valtrin::Letters& columns, const valtrin::Counts& counts, const valtrin::HandMapping& mapping,
                   const std::string& shownCipher);
    // A row of buttons under the decryption.
    void addButtons(QLayout* buttons);

signals:
    // The user typed `plain` for `cipher`.
    void plainTyped(char cipher, char plain);

private slots:
    void readTyped(const QString& typed);

private:
    QGridLayout* grid_;
    valtrin::Letters columns_{};
    std::array<QLabel*, 26> columnLetters_{};
    std::array<QLineEdit*, 26> plainEdits_{};
    std::array<QLabel*, 26> columnCounts_{};
    std::array<QString, 26> plainShown_;
    QTextEdit* decryption_ = nullptr;
};
