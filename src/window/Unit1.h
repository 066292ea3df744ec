// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "../cipher/Text.h"

class AnalysisWindow;
class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class PaneFiles;
namespace Ui {
class TForm1;
}
namespace valtrin {
struct BreakResult;
struct KeywordForm;
}

// What one command passes to a later one. Entry k belongs to column k+1, or
// to rank k+1 in the rankings and in ReferenceOrder.
struct SharedTables {
    std::array<QAbstractButton*, 26> CipherButtons{};
    std::array<std::string, 26> PlainLetters;
    std::array<std::string, 26> AlphabetBuffer;
    std::array<std::string, 26> CipherRanking;
    std::array<std::string, 26> PlainRanking;
    std::array<std::string, 26> ReferenceOrder;
    valtrin::Counts CipherCounts{};
    valtrin::Counts PlainCounts{};
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const SharedTables& tables() const { return tables_; }

    // Command handlers; a failure leaves them as an exception (see connectCommand).
    void FormCreate(QObject* Sender);
    void Button27Click(QObject* Sender);
    void Button54Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
    void Button55Click(QObject* Sender);
    void Button56Click(QObject* Sender);
    void Button57Click(QObject* Sender);
    void UpDown1Click(QObject* Sender, bool up);

    std::string PrepareKeyword();
    void ResetWorkspace();
    void BuildCipherAlphabet(std::string_view keyword, std::int32_t position);
    std::string NormalizePlaintext();
    std::string NormalizeCiphertext();
    std::string NormalizeCiphertext(std::string_view paneText);  // the pane's text, read already
    void EncryptText(std::string_view plaintext);
    void DecryptText(std::string_view ciphertext);
    void CountLetters(std::string_view ciphertext, std::string_view plaintext);
    void RankAndShowFrequencies();

    // The cipher alphabet row as it stands.
    valtrin::Alphabet cipherRow() const;
    // A solution found by a break: its letters into the plaintext pane, and
    // the keyword and position that build its row into the fields and the row.
    // The plaintext as it is shown (in groups, or laid out as the ciphertext).
    void ShowSolution(const std::string& plaintext, const valtrin::KeywordForm& fields);
    // The program's arguments: a file named there opens into "Klartext".
    void OpenFromCommandLine(const QStringList& arguments);

signals:
    // "Häufigkeitsverteilung berechnen" has filled the lists.
    void frequenciesShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createAlphabetRows();
    void applyLook(QWidget* client);
    void connectCommand(QAbstractButton* button, void (TForm1::*handler)(QObject*));
    std::int32_t positionFromField() const;

    std::unique_ptr<Ui::TForm1> ui;
    QScrollArea* scrollArea_ = nullptr;
    SharedTables tables_;
    AnalysisWindow* analysis_ = nullptr;
    PaneFiles* plaintextFiles_ = nullptr;
    bool placed_ = false;
};
