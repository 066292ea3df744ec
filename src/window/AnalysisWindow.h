// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Analyse": the shares of the letters as a chart, the most frequent pairs
// and triples, and breaking by hand, letter by letter, on the two panes of
// the main window, which it gets as data and hands an answer back to.
#include <QWidget>
#include <string>

#include "../analysis/HandBreaking.h"
#include "../cipher/KeywordRow.h"

class HandRow;
class NGramTable;
class QLabel;
class QRadioButton;
class ShareChart;

// What Analyse shows, as the main window has it.
struct AnalysisInput {
    std::string plainPane;   // the two panes' text (Windows-1252)
    std::string cipherPane;
    valtrin::Alphabet row{};  // the cipher alphabet row
};

class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisWindow(QWidget* parent);

    // The size it opens at, where the screen has room.
    static constexpr QSize kSize{1040, 760};

    // Shows the panes and the row afresh; the guess starts from that row again.
    void refresh(const AnalysisInput& input);
    // PNG or SVG, by the file's ending; false when it cannot be written.
    bool saveChart(const QString& path) const;

signals:
    // "Aktualisieren": the main window is asked for what it has now.
    void refreshRequested();
    // "Übernehmen": the answer, as it is shown (laid out or in groups), and
    // the keyword and position that build its row.
    void solutionChosen(const std::string& plaintext, const valtrin::KeywordForm& fields);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void guessByRanks();
    void guessByBreaker();
    void guessFromTheStart();
    void takeTypedLetter(char cipher, char plain);
    void apply();
    void chooseFileAndSaveChart();

private:
    void adoptRow(const valtrin::Alphabet& row);
    void showGuess();

    std::string cipherText_;           // the ciphertext pane, normalised as "Dechiffrieren" does
    std::string shownCipher_;          // as decrypted and broken: laid out when word-divided, else the above
    bool wordDivided_ = false;
    valtrin::Alphabet startRow_{};     // the main window's row when read
    valtrin::HandMapping mapping_;
    valtrin::Counts cipherCounts_{};
    valtrin::Letters columns_{};       // cipher letters of the hand row, by falling count

    ShareChart* chart_ = nullptr;
    QRadioButton* byRank_ = nullptr;
    NGramTable* pairs_ = nullptr;
    NGramTable* triples_ = nullptr;
    HandRow* hand_ = nullptr;
    QLabel* judgement_ = nullptr;
    bool placed_ = false;
};
