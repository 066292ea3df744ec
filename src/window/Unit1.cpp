// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include <limits>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextBlock>
#include <QStringList>
#include <QTextDocument>
#include <QVBoxLayout>

#include "../InstalledWordList.h"
#include "../analysis/Breaker.h"
#include "../analysis/Frequency.h"
#include "../analysis/GermanReference.h"
#include "../analysis/RankBreaking.h"
#include "../cipher/Keyword.h"
#include "../cipher/Normalize.h"
#include "../cipher/Substitution.h"
#include "AnalysisWindow.h"
#include "ControlText.h"
#include "PaneFiles.h"
#include "ExceptionDialog.h"
#include "Placement.h"
#include "ui_Unit1.h"

using namespace valtrin;

namespace {

std::string joinLines(const std::array<std::string, 26>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty())
            text.append("\r\n");
        text.append(line);
    }
    return text;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Valtrin-Chiffre v1.2"));

    // The controls sit on a client area of fixed size; a smaller window scrolls.
    auto* client = new QWidget;
    ui->setupUi(client);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(client->size());
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("ScrollArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidget(client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    createAlphabetRows();
    applyLook(client);

    ui->UpDown1->setAssociate(ui->Edit2);
    ui->UpDown1->setRange(0, 100);
    connect(ui->UpDown1, &TUpDown::clicked, this, [this](bool up) {
        UpDown1Click(ui->UpDown1, up);
    });

    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setDefault(true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    connectCommand(ui->Button27, &TForm1::Button27Click);
    connectCommand(ui->Button54, &TForm1::Button54Click);
    connectCommand(ui->BitBtn2, &TForm1::BitBtn2Click);
    connectCommand(ui->Button55, &TForm1::Button55Click);
    connectCommand(ui->Button56, &TForm1::Button56Click);
    connectCommand(ui->Button57, &TForm1::Button57Click);
    // Enter in a single-line field clicks the default button. The fields take
    // any length (a line edit would cut pasted text at 32 767 characters).
    for (auto* edit : {ui->Edit1, ui->Edit2}) {
        connect(edit, &QLineEdit::returnPressed, ui->BitBtn2, &QPushButton::click);
        edit->setMaxLength(std::numeric_limits<int>::max());
    }

    // Both panes open and save files; the other files object lives with its pane.
    plaintextFiles_ = new PaneFiles(ui->Memo1);
    new PaneFiles(ui->Memo2);

    resize(kDescribedFrame.size());
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::connectCommand(QAbstractButton* button, void (TForm1::*handler)(QObject*))
{
    // The one place where every command shows that it is busy, and where a
    // failed command is caught: it ends there, what it changed so far stays,
    // and the user sees the error dialog.
    connect(button, &QAbstractButton::clicked, this, [this, button, handler] {
        try {
            const BusyCursor busy;
            (this->*handler)(button);
        } catch (const ShownError& e) {
            ShowExceptionDialog(this, QString::fromUtf8(e.what()));
        } catch (const std::exception& e) {
            ShowExceptionDialog(this, std::string_view(e.what()));
        }
    });
}

void TForm1::FormCreate(QObject*)
{
    for (int k = 0; k < 26; ++k) {
        auto* button = findChild<QAbstractButton*>(QStringLiteral("Button%1").arg(k + 28));
        tables_.CipherButtons[k] = button;
        tables_.PlainLetters[k] = ReadText(button);
        tables_.ReferenceOrder[k] = std::string(kGermanLetters[k].run);
    }
    // German's reference lists, from the one table of them, written as
    // every pane is written.
    const auto fill = [](QPlainTextEdit* runs, QPlainTextEdit* shares, const auto& table) {
        QStringList runLines, shareLines;
        for (const ReferenceShare& r : table) {
            runLines << FromAnsi(r.run);
            shareLines << FromAnsi(r.shown);
        }
        valtrin::ReplaceText(runs, runLines.join(QLatin1Char('\n')));
        valtrin::ReplaceText(shares, shareLines.join(QLatin1Char('\n')));
    };
    fill(ui->Memo3, ui->Memo4, kGermanLetters);
    fill(ui->Memo10, ui->Memo7, kGermanPairs);
    fill(ui->Memo11, ui->Memo12, kGermanTriples);
}

std::string TForm1::PrepareKeyword()
{
    const std::string prepared = valtrin::PrepareKeyword(ReadText(ui->Edit1));
    WriteText(ui->Edit1, prepared);
    return prepared;
}

void TForm1::ResetWorkspace()
{
    for (int k = 0; k < 26; ++k) {
        WriteText(tables_.CipherButtons[k], tables_.PlainLetters[k]);
        tables_.CipherCounts[k] = 0;
    }
    for (auto* list : {ui->Memo5, ui->Memo6, ui->Memo8, ui->Memo9})
        list->clear();
}

void TForm1::BuildCipherAlphabet(std::string_view keyword, std::int32_t position)
{
    Alphabet mixed;
    const Alphabet row = valtrin::BuildCipherAlphabet(keyword, position, &mixed);
    for (int k = 0; k < 26; ++k) {
        tables_.AlphabetBuffer[k] = std::string(1, mixed[k]);
        WriteText(tables_.CipherButtons[k], std::string(1, row[k]));
    }
}

Alphabet TForm1::cipherRow() const
{
    Alphabet row{};
    for (int k = 0; k < 26; ++k) {
        const std::string caption = ReadText(tables_.CipherButtons[k]);
        row[k] = caption.empty() ? '\0' : caption.front();
    }
    return row;
}

std::int32_t TForm1::positionFromField() const
{
    try {
        return StrToInt(ReadText(ui->Edit2));
    } catch (const ConvertError&) {
        // Quoted as typed, not in its Windows-1252 form: digits of another
        // script are no '?', a NUL does not end the message, and a long text
        // does not make the box wider than the screen.
        const QString message = QLatin1Char('\'') + QuotedForMessage(ui->Edit2->text()) + QLatin1Char('\'')
                                + FromAnsi(kNotAnInteger);
        throw ShownError(message.toStdString());
    }
}

std::string TForm1::NormalizePlaintext()
{
    std::string text = valtrin::NormalizePlaintext(ReadText(ui->Memo1));
    WriteText(ui->Memo1, text);
    return text;
}

std::string TForm1::NormalizeCiphertext() { return NormalizeCiphertext(ReadText(ui->Memo2)); }

std::string TForm1::NormalizeCiphertext(std::string_view paneText)
{
    std::string text = valtrin::NormalizeCiphertext(paneText);
    WriteText(ui->Memo2, text);
    return text;
}

void TForm1::EncryptText(std::string_view plaintext)
{
    WriteText(ui->Memo2, valtrin::EncryptText(plaintext, cipherRow()));
}

void TForm1::DecryptText(std::string_view ciphertext)
{
    WriteText(ui->Memo1, valtrin::DecryptText(ciphertext, cipherRow()));
}

void TForm1::Button27Click(QObject*)
{
    const std::string keyword = PrepareKeyword();
    ResetWorkspace();
    const std::int32_t position = positionFromField();
    BuildCipherAlphabet(keyword, position);
    EncryptText(NormalizePlaintext());
}

void TForm1::Button54Click(QObject*)
{
    const std::string keyword = PrepareKeyword();
    ResetWorkspace();
    const std::int32_t position = positionFromField();
    BuildCipherAlphabet(keyword, position);
    DecryptText(NormalizeCiphertext());
}

void TForm1::CountLetters(std::string_view ciphertext, std::string_view plaintext)
{
    const Counts cipher = valtrin::CountLetters(ciphertext);
    const Counts plain = valtrin::CountLetters(plaintext);
    for (int k = 0; k < 26; ++k) {
        tables_.CipherCounts[k] += cipher[k];
        tables_.PlainCounts[k] += plain[k];
    }
}

void TForm1::RankAndShowFrequencies()
{
    // A separator that Windows-1252 lacks (Arabic, Persian) would show as
    // '?': a comma stands in for it.
    const QString point = QLocale().decimalPoint();
    const std::string separator = FromAnsi(ToAnsi(point)) == point ? ToAnsi(point) : std::string(",");
    const auto rank = [&](Counts& counts, std::array<std::string, 26>& ranking,
                          QPlainTextEdit* letterList, QPlainTextEdit* percentList) {
        std::int64_t total = 0;
        for (auto c : counts)
            total += c;
        const Ranking r = RankLetters(counts);
        std::array<std::string, 26> percentLines;
        for (int k = 0; k < 26; ++k) {
            ranking[k] = std::string(1, r.letters[k]);
            counts[k] = r.counts[k];
            percentLines[k] = PercentLine(r.counts[k], total, separator);
        }
        WriteText(letterList, joinLines(ranking));
        WriteText(percentList, joinLines(percentLines));
    };
    rank(tables_.CipherCounts, tables_.CipherRanking, ui->Memo5, ui->Memo6);
    rank(tables_.PlainCounts, tables_.PlainRanking, ui->Memo8, ui->Memo9);
}

void TForm1::BitBtn2Click(QObject*)
{
    const std::string plaintext = NormalizePlaintext();
    const std::string ciphertext = NormalizeCiphertext();
    tables_.CipherCounts = {};
    tables_.PlainCounts = {};
    for (auto* list : {ui->Memo5, ui->Memo6, ui->Memo8, ui->Memo9})
        list->clear();
    CountLetters(ciphertext, plaintext);
    RankAndShowFrequencies();
    emit frequenciesShown();
}

void TForm1::Button55Click(QObject*)
{
    if (tables_.CipherRanking[0].empty()) {
        ShowInformation(this, QStringLiteral("Bitte zuerst die Häufigkeitsverteilung berechnen."));
        return;
    }
    Letters ranking{}, reference{};
    for (int k = 0; k < 26; ++k) {
        ranking[k] = tables_.CipherRanking[k].front();
        reference[k] = tables_.ReferenceOrder[k].front();
    }
    WriteText(ui->Memo1, BreakByRank(ReadText(ui->Memo2), ranking, reference));
}

void TForm1::UpDown1Click(QObject*, bool)
{
    WriteText(ui->Edit2, std::to_string(ui->UpDown1->position()));
}

void TForm1::Button56Click(QObject*)
{
    BreakOptions options;
    options.wordList = &InstalledWordList;
    // A word-divided ciphertext is broken as the user gave it and stays so;
    // any other is put in groups first, as the other commands do.
    std::string ciphertext = ReadText(ui->Memo2);
    if (DetectLayout(ciphertext) == Layout::Groups)
        ciphertext = NormalizeCiphertext(ciphertext);
    const BreakResult result = BreakCipher(ciphertext, options);
    if (result.cipherLetters == 0) {
        ShowInformation(this, QStringLiteral("Der Geheimtext enthält keine Buchstaben; es gibt nichts zu knacken."));
        return;
    }
    ShowSolution(ShownPlaintext(ciphertext, result), KeywordFields(result));
    QStringList told;
    if (const std::string problem = TakeWordListProblem(); !problem.empty())
        told << QString::fromStdString(problem);
    if (const std::string judgement = BreakJudgement(result); !judgement.empty())
        told << FromAnsi(judgement);
    if (!told.isEmpty())
        ShowInformation(this, told.join(QStringLiteral("\n\n")));
}

void TForm1::ShowSolution(const std::string& plaintext, const KeywordForm& fields)
{
    WriteText(ui->Memo1, plaintext);
    // The fields always build the row found, so "Dechiffrieren" right after
    // gives this plaintext again.
    WriteText(ui->Edit1, fields.keyword);
    WriteText(ui->Edit2, std::to_string(fields.position));
    BuildCipherAlphabet(fields.keyword, fields.position);
}

void TForm1::OpenFromCommandLine(const QStringList& arguments)
{
    if (arguments.size() > 1)
        plaintextFiles_->open(arguments.at(1));
}

void TForm1::Button57Click(QObject*)
{
    // One analysis window; opening it again brings it to the front. It gets
    // the panes and the row as data, afresh when asked and after every
    // frequency analysis, and hands a chosen answer back.
    if (!analysis_) {
        analysis_ = new AnalysisWindow(this);
        const auto refresh = [this] { analysis_->refresh({ReadText(ui->Memo1), ReadText(ui->Memo2), cipherRow()}); };
        connect(analysis_, &AnalysisWindow::refreshRequested, this, refresh);
        connect(this, &TForm1::frequenciesShown, analysis_, refresh);
        connect(analysis_, &AnalysisWindow::solutionChosen, this, &TForm1::ShowSolution);
        refresh();
    }
    analysis_->show();
    analysis_->raise();
    analysis_->activateWindow();
}
