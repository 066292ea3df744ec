// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalysisWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <numeric>

#include "../InstalledWordList.h"
#include "../analysis/Breaker.h"
#include "../analysis/Frequency.h"
#include "../analysis/GermanReference.h"
#include "../cipher/Normalize.h"
#include "../cipher/Substitution.h"
#include "ControlText.h"
#include "ExceptionDialog.h"
#include "HandRow.h"
#include "NGramTable.h"
#include "Placement.h"
#include "ShareChart.h"

using namespace valtrin;

namespace {

// Per cent of each letter A to Z, truncated to hundredths as the main window's lists are.
LetterShares sharesOf(const std::string& letters)
{
    // The total is the sum of the counted letters only. PercentOf gives whole hundredths of a per
    // cent, so 1234 becomes 12.34 after the division.
    const Counts counts = CountLetters(letters);
    const std::int64_t total = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    LetterShares shares{};
    for (int k = 0; k < 26; ++k)
        shares[k] = static_cast<double>(PercentOf(counts[k], total)) / 100.0;
    return shares;
}

// Indexed by letter like sharesOf, so that the chart can set the two side by side. A letter
// without an entry in kGermanLetters keeps the share 0.
LetterShares germanShares()
{
    LetterShares shares{};
    for (const ReferenceShare& r : kGermanLetters)
        shares[r.run[0] - 'A'] = r.percent;
    return shares;
}

// The button has no parent yet; the layout it is put in hands it to the widget that carries the
// layout, which then owns it.
QPushButton* button(const char* name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

// Qt::Window makes this a window of its own although it has a parent, which still owns it. The
// widgets are made without a parent and get one when their layouts are joined to content below.
AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("Analyse"));

    auto* refreshButton = button("RefreshButton", QStringLiteral("Aktualisieren"));
    auto* byLetter = new QRadioButton(QStringLiteral("nach Buchstaben"));
    byLetter->setObjectName(QStringLiteral("ByLetterButton"));
    byLetter->setChecked(true);
    byRank_ = new QRadioButton(QStringLiteral("nach Rang"));
    byRank_->setObjectName(QStringLiteral("ByRankButton"));
    auto* saveButton = button("SaveChartButton", QStringLiteral("Bild speichern …"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(refreshButton);
    bar->addSpacing(16);
    bar->addWidget(byLetter);
    bar->addWidget(byRank_);
    bar->addStretch();
    bar->addWidget(saveButton);

    chart_ = new ShareChart;
    pairs_ = new NGramTable(QStringLiteral("PairsTable"), QStringLiteral("Paar"));
    triples_ = new NGramTable(QStringLiteral("TriplesTable"), QStringLiteral("Tripel"));
    auto* tables = new QVBoxLayout;
    tables->addWidget(new QLabel(QStringLiteral("Häufigste Paare des Geheimtexts")));
    tables->addWidget(pairs_);
    tables->addWidget(new QLabel(QStringLiteral("Häufigste Tripel des Geheimtexts")));
    tables->addWidget(triples_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(chart_, 3);
    middle->addLayout(tables, 2);

    hand_ = new HandRow;
    auto* fromRank = button("FromRankButton", QStringLiteral("Aus Code knacken"));
    auto* fromBreaker = button("FromBreakerButton", QStringLiteral("Aus Automatisch knacken"));
    auto* reset = button("ResetButton", QStringLiteral("Zurücksetzen"));
    auto* applyButton = button("ApplyButton", QStringLiteral("Übernehmen"));
    judgement_ = new QLabel;
    judgement_->setObjectName(QStringLiteral("JudgementLabel"));
    // A long judgement wraps within the room there is; the window keeps its width.
    judgement_->setWordWrap(true);
    // Ignored takes the label's text out of the width reckoning; the stretch it gets in the button
    // row gives it the room left over.
    judgement_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(fromRank), static_cast<QWidget*>(fromBreaker), static_cast<QWidget*>(reset)})
        buttons->addWidget(w);
    buttons->addWidget(judgement_, 1);
    buttons->addWidget(applyButton);
    hand_->addButtons(buttons);

    // Everything in a scroll area, so that the window fits a small screen.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(bar);
    layout->addLayout(middle, 1);
    layout->addWidget(hand_);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AnalysisScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content grows with the window, and scroll bars come only when it no longer fits. Without
    // this it would stay at its own size.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The click is only passed on as a signal. New data come in when the owner calls refresh().
    connect(refreshButton, &QPushButton::clicked, this, &AnalysisWindow::refreshRequested);
    // toggled fires both when this button goes on and when it goes off, so this one connection
    // also covers a click on "nach Buchstaben", which shares the same parent and so excludes it.
    connect(byRank_, &QRadioButton::toggled, chart_, &ShareChart::showByRank);
    connect(saveButton, &QPushButton::clicked, this, &AnalysisWindow::chooseFileAndSaveChart);
    connect(hand_, &HandRow::plainTyped, this, &AnalysisWindow::takeTypedLetter);
    connect(fromRank, &QPushButton::clicked, this, &AnalysisWindow::guessByRanks);
    connect(fromBreaker, &QPushButton::clicked, this, &AnalysisWindow::guessByBreaker);
    connect(reset, &QPushButton::clicked, this, &AnalysisWindow::guessFromTheStart);
    connect(applyButton, &QPushButton::clicked, this, &AnalysisWindow::apply);
    resize(kSize);
}

// Places the window at its first showing only; later showings keep where the user has moved it.
// The frame's size less the window's is the border: a frame of 1050 by 800 around 1040 by 760 adds
// 10 by 40 to kSize.
void AnalysisWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    // Set before the window is moved, so that a show event during the move already returns above.
    placed_ = true;
    // Where the window system put it, at its size, as far as the screen has room.
    FitWindowToScreen(this, QRect(frameGeometry().topLeft(), kSize + (frameGeometry().size() - size())));
}

// Reads everything anew from the input. Counts, columns and shown ciphertext must be in place
// before adoptRow() at the end, because it draws the hand row from them.
void AnalysisWindow::refresh(const AnalysisInput& input)
{
    const std::string& pane = input.cipherPane;
    cipherText_ = NormalizeCiphertext(pane);
    // A word-divided ciphertext is decrypted and broken as it stands.
    wordDivided_ = DetectLayout(pane) == Layout::Words;
    // The counts, the chart and the tables use the normalised text in either case; only decrypting
    // and breaking take the pane with its spaces and punctuation.
    shownCipher_ = wordDivided_ ? pane : cipherText_;
    cipherCounts_ = CountLetters(cipherText_);
    // The order of the hand row's columns, and also the rank order that guessByRanks() relies on.
    columns_ = RankLetters(cipherCounts_).letters;
    chart_->setShares(sharesOf(PlainLettersOf(input.plainPane)), sharesOf(cipherText_), germanShares());
    pairs_->showRuns(cipherText_, 2, kGermanPairs);
    triples_->showRuns(cipherText_, 3, kGermanTriples);
    // Kept so that "Zurücksetzen" can come back to it after other guesses.
    startRow_ = input.row;
    adoptRow(startRow_);
}

// The common way in for a whole new row: from refresh(), the ranks, the breaker and the reset. It
// replaces the mapping, and with it the letters typed by hand.
void AnalysisWindow::adoptRow(const Alphabet& row)
{
    mapping_ = HandMapping::FromRow(row);
    judgement_->clear();  // it spoke of the breaker's answer, which this replaces
    showGuess();
}

// Draws from the stored state alone, so whoever changes the mapping calls this afterwards.
void AnalysisWindow::showGuess() { hand_->showGuess(columns_, cipherCounts_, mapping_, shownCipher_); }

// Changes the mapping for one letter, where adoptRow() replaces it. All 26 columns are drawn
// again, so a change that assign() makes to another letter shows too.
void AnalysisWindow::takeTypedLetter(char cipher, char plain)
{
    mapping_.assign(cipher, plain);
    judgement_->clear();  // the guess is no longer the breaker's
    showGuess();
}

// The row is indexed by plain letter and holds the cipher letter. If kGermanOrder has 'E' at some
// rank and columns_ has 'X' there, row[4] becomes 'X'.
void AnalysisWindow::guessByRanks()
{
    // The letter of each frequency rank of the ciphertext stands for German's letter of that rank.
    Alphabet row{};
    for (int k = 0; k < 26; ++k)
        row[kGermanOrder[k] - 'A'] = columns_[k];
    adoptRow(row);
}

// The start is the row read by the last refresh() or, if later, the one last handed over by
// apply().
void AnalysisWindow::guessFromTheStart() { adoptRow(startRow_); }

// Runs the breaker on the same text that the hand row shows, takes over its row and then says how
// far to believe it.
void AnalysisWindow::guessByBreaker()
{
    BreakResult result;
    {
        // The inner block ends the wait cursor as soon as the breaker is done, also when it
        // throws.
        const BusyCursor busy;
        BreakOptions options;
        options.wordList = &InstalledWordList;
        result = BreakCipher(shownCipher_, options);
    }
    // This clears the judgement label, so the new judgement has to be set after it.
    adoptRow(result.row);
    const QString judgement = FromAnsi(BreakJudgement(result));
    // This message is read as UTF-8, while the judgement above comes in Windows-1252, hence the
    // two different conversions.
    const std::string problem = TakeWordListProblem();
    // A word list problem comes first, followed by a blank. Then a text without letters is
    // reported before anything else, and an empty judgement means that the breaker is sure.
    judgement_->setText((problem.empty() ? QString() : QString::fromStdString(problem) + QLatin1Char(' '))
                        + (result.cipherLetters == 0 ? QStringLiteral("Der Geheimtext enthält keine Buchstaben.")
                           : judgement.isEmpty()      ? QStringLiteral("Automatisch knacken: sicher.")
                                                      : judgement));
}

// A word-divided text keeps its layout; any other is decrypted from its letters alone and set in
// groups of five. The keyword fields come from the same row, so the two parts of the answer belong
// together.
void AnalysisWindow::apply()
{
    emit solutionChosen(wordDivided_ ? DecryptLaidOut(shownCipher_, mapping_.row())
                                     : GroupOfFive(mapping_.decrypt(CipherLettersOf(cipherText_))),
                        KeywordFields(mapping_.row()));
    // From here on "Zurücksetzen" returns to the row just handed over, until the next refresh().
    startRow_ = mapping_.row();
}

bool AnalysisWindow::saveChart(const QString& path) const { return chart_->save(path); }

void AnalysisWindow::chooseFileAndSaveChart()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"), QStringLiteral("Anteile.png"),
                                                QStringLiteral("PNG-Bild (*.png);;SVG-Bild (*.svg)"));
    // An empty path means that the user cancelled.
    if (path.isEmpty())
        return;
    // The ending decides the format, so a name without a known one gets PNG's: "Anteile" becomes
    // "Anteile.png", while "Anteile.SVG" stays.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) && !path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!saveChart(path))
        ShowInformation(this, QStringLiteral("Das Bild kann nicht gespeichert werden: %1").arg(path));
}
