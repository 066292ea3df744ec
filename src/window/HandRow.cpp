// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <algorithm>

#include "../cipher/Substitution.h"
#include "ControlText.h"

using namespace valtrin;

namespace {

// The decryption stops here; a book would only slow typing.
constexpr std::size_t kShownCharacters = 6000;

}  // namespace

// Column 0 of the grid holds the captions and columns 1 to 26 the letters. Row 3 is for the
// decryption and row 4 for the buttons that addButtons() brings.
HandRow::HandRow() : QGroupBox(QStringLiteral("Von Hand: der Klarbuchstabe jedes Geheimbuchstabens")), grid_(new QGridLayout(this))
{
    grid_->addWidget(new QLabel(QStringLiteral("Geheim")), 0, 0);
    grid_->addWidget(new QLabel(QStringLiteral("Klar")), 1, 0);
    grid_->addWidget(new QLabel(QStringLiteral("Anzahl")), 2, 0);
    for (int i = 0; i < 26; ++i) {
        columnLetters_[i] = new QLabel;
        columnLetters_[i]->setAlignment(Qt::AlignCenter);
        plainEdits_[i] = new QLineEdit;
        plainEdits_[i]->setMaxLength(2);  // the letter there and the one typed
        plainEdits_[i]->setAlignment(Qt::AlignCenter);
        plainEdits_[i]->setFixedWidth(26);
        columnCounts_[i] = new QLabel;
        columnCounts_[i]->setAlignment(Qt::AlignCenter);
        grid_->addWidget(columnLetters_[i], 0, i + 1);
        grid_->addWidget(plainEdits_[i], 1, i + 1);
        grid_->addWidget(columnCounts_[i], 2, i + 1);
        // textEdited comes only from the user's typing, so the setText calls in showGuess() and
        // readTyped() do not lead back into readTyped().
        connect(plainEdits_[i], &QLineEdit::textEdited, this, &HandRow::readTyped);
    }
    decryption_ = new QTextEdit;
    decryption_->setObjectName(QStringLiteral("HandDecryption"));
    decryption_->setReadOnly(true);
    decryption_->setFixedHeight(110);
    // Spans 27 columns: the captions and the 26 letters.
    grid_->addWidget(decryption_, 3, 0, 1, 27);
}

void HandRow::addButtons(QLayout* buttons) { grid_->addLayout(buttons, 4, 0, 1, 27); }

void HandRow::showGuess(const Letters& columns, const Counts& counts, const HandMapping& mapping,
                        const std::string& shownCipher)
{
    // readTyped() needs this order to tell which cipher letter a field stands for.
    columns_ = columns;
    for (int i = 0; i < 26; ++i) {
        const char c = columns[i];
        columnLetters_[i]->setText(QString(QChar(c)));
        // The name follows the cipher letter, not the place: if X is the most frequent, the first
        // field is "HandX".
        plainEdits_[i]->setObjectName(QStringLiteral("Hand%1").arg(QChar(c)));
        // Kept beside the field, so that readTyped() can tell the old letter from the typed one
        // and put it back.
        plainShown_[i] = QString(QChar(mapping.plainOf(c)));
        plainEdits_[i]->setText(plainShown_[i]);
        QFont font = plainEdits_[i]->font();
        font.setBold(mapping.setByHand(c));
        plainEdits_[i]->setFont(font);
        // The counts are in alphabetical order, unlike the columns.
        columnCounts_[i]->setText(QString::number(counts[c - 'A']));
    }
    // Letters given by hand stand out; the rest are the guess's.
    QString html;
    const std::string shown = shownCipher.substr(0, kShownCharacters);
    // Only the shortened text is decrypted. The loop reads shown and plain at the same index, so
    // decryption must give one character for each it gets.
    const std::string plain = DecryptLaidOut(shown, mapping.row());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A small cipher letter is looked up as its capital, so 'x' is marked just as 'X' is.
        const char c = shown[i] >= 'a' && shown[i] <= 'z' ? static_cast<char>(shown[i] - 'a' + 'A') : shown[i];
        // Escaped, so that a '<' or '&' in the text is shown and not read as HTML.
        const QString p = FromAnsi(std::string(1, plain[i])).toHtmlEscaped();
        if (isCapital(c) && mapping.setByHand(c))
            html += QStringLiteral("<b>%1</b>").arg(p);
        else if (isCapital(c))
            html += QStringLiteral("<span style=\"color:#808080\">%1</span>").arg(p);
        else
            html += p;
    }
    if (shownCipher.size() > kShownCharacters)
        html += QStringLiteral(" …");
    // pre-wrap keeps the text's own line breaks and runs of blanks, which HTML would otherwise
    // fold.
    decryption_->setHtml(QStringLiteral("<p style=\"font-family:monospace; white-space:pre-wrap\">%1</p>").arg(html));
}

void HandRow::readTyped(const QString& typed)
{
    // All 26 fields share this slot; the sender's place in the array gives the column.
    const auto at = std::find(plainEdits_.begin(), plainEdits_.end(), sender());
    if (at == plainEdits_.end())
        return;
    const auto i = static_cast<std::size_t>(at - plainEdits_.begin());
    // The letter just typed is the last one; anything but A to Z is ignored.
    for (qsizetype k = typed.size(); k-- > 0;) {
        const QChar c = typed[k].toUpper();
        // Skipping the letter already shown makes the cursor's place irrelevant: over an E, both
        // "EN" and "NE" give N.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && QString(c) != plainShown_[i]) {
            emit plainTyped(columns_[i], c.toLatin1());
            return;
        }
    }
    // Reached when nothing new was typed: the field was emptied, got a digit, or got its own
    // letter again. The old letter comes back and the guess stays.
    plainEdits_[i]->setText(plainShown_[i]);
}
