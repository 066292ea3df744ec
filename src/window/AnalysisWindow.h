// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Analyse": the shares of the letters as a chart, the most frequent pairs
// and triples, and breaking by hand, letter by letter, on the two panes of
// the main window.
#include <QWidget>
#include <array>

#include "../analysis/HandBreaking.h"

class QBarCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTextEdit;
class TForm1;

class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisWindow(TForm1* form);

    // Reads the panes and the cipher alphabet row afresh; the guess starts
    // from that row again.
    void refresh();
    // PNG or SVG, by the file's ending; false when it cannot be written.
    bool saveChart(const QString& path) const;

    // The size it opens at, where the screen has room.
    static constexpr QSize kSize{1040, 760};

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Shares {
        std::array<double, 26> plain{}, cipher{}, german{};  // per cent, by letter A to Z
    };
    void buildChart();
    void showChart();
    void showNGrams();
    void showGuess();
    void guess(char cipher, const QString& typed);
    void adoptRow(const valtrin::Alphabet& row);
    void fromBreaker();
    void apply();
    void chooseFileAndSave();

    TForm1* form_;
    Shares shares_;
    std::string cipherText_;           // the ciphertext pane, normalised as "Dechiffrieren" does
    std::string shownCipher_;          // as decrypted and broken: laid out when word-divided, else the above
    bool wordDivided_ = false;
    valtrin::Alphabet startRow_{};     // the main window's row when read
    valtrin::HandMapping mapping_;
    valtrin::Counts cipherCounts_{};
    valtrin::Letters columns_{};       // cipher letters of the hand row, by falling count

    QChartView* chartView_ = nullptr;
    QBarSeries* series_ = nullptr;
    QBarCategoryAxis* categories_ = nullptr;
    QRadioButton* byRank_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    QTableWidget* triples_ = nullptr;
    std::array<QLabel*, 26> columnLetters_{};
    std::array<QLineEdit*, 26> plainEdits_{};
    std::array<QLabel*, 26> columnCounts_{};
    QTextEdit* decryption_ = nullptr;
    QLabel* judgement_ = nullptr;
    bool placed_ = false;
};
