// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalysisWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "../InstalledWordList.h"
#include "../analysis/Breaker.h"
#include "../analysis/Frequency.h"
#include "../analysis/GermanReference.h"
#include "../cipher/Normalize.h"
#include "../cipher/Substitution.h"
#include "ControlText.h"
#include "ExceptionDialog.h"
#include "Placement.h"

using namespace valtrin;

namespace {

// The decryption shown below the hand row stops here; a book would only slow typing.
constexpr qsizetype kShownCharacters = 6000;

// Per cent of each letter A to Z, truncated to hundredths as the main window's lists are.
std::array<double, 26> sharesOf(const std::string& letters)
{
    const Counts counts = CountLetters(letters);
    const std::int64_t total = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    std::array<double, 26> shares{};
    for (int k = 0; k < 26; ++k)
        shares[k] = static_cast<double>(PercentOf(counts[k], total)) / 100.0;
    return shares;
}

QString percent(double share) { return QLocale().toString(share, 'f', 2) + QStringLiteral(" %"); }

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("Analyse"));
    // Everything in a scroll area, so that the window fits a small screen.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    auto* bar = new QHBoxLayout;
    auto* refreshButton = new QPushButton(QStringLiteral("Aktualisieren"));
    refreshButton->setObjectName(QStringLiteral("RefreshButton"));
    auto* byLetter = new QRadioButton(QStringLiteral("nach Buchstaben"));
    byLetter->setObjectName(QStringLiteral("ByLetterButton"));
    byLetter->setChecked(true);
    byRank_ = new QRadioButton(QStringLiteral("nach Rang"));
    byRank_->setObjectName(QStringLiteral("ByRankButton"));
    auto* save = new QPushButton(QStringLiteral("Bild speichern …"));
    save->setObjectName(QStringLiteral("SaveChartButton"));
    bar->addWidget(refreshButton);
    bar->addSpacing(16);
    bar->addWidget(byLetter);
    bar->addWidget(byRank_);
    bar->addStretch();
    bar->addWidget(save);
    layout->addLayout(bar);

    auto* middle = new QHBoxLayout;
    buildChart();
    middle->addWidget(chartView_, 3);
    auto* tables = new QVBoxLayout;
    const auto table = [&](const char* name, const QString& title) {
        auto* t = new QTableWidget(10, 4);
        t->setObjectName(QString::fromLatin1(name));
        t->setHorizontalHeaderLabels({title, QStringLiteral("Anteil"), QStringLiteral("Deutsch"), QStringLiteral("Anteil")});
        t->verticalHeader()->setVisible(false);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // All ten rows in view, without a scroll bar.
        const int row = t->fontMetrics().height() + 6;
        t->verticalHeader()->setDefaultSectionSize(row);
        t->setFixedHeight(10 * row + t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth());
        tables->addWidget(new QLabel(title == QStringLiteral("Paar") ? QStringLiteral("Häufigste Paare des Geheimtexts")
                                                                       : QStringLiteral("Häufigste Tripel des Geheimtexts")));
        tables->addWidget(t);
        return t;
    };
    pairs_ = table("PairsTable", QStringLiteral("Paar"));
    triples_ = table("TriplesTable", QStringLiteral("Tripel"));
    middle->addLayout(tables, 2);
    layout->addLayout(middle, 1);

    auto* hand = new QGroupBox(QStringLiteral("Von Hand: der Klarbuchstabe jedes Geheimbuchstabens"));
    auto* grid = new QGridLayout(hand);
    grid->addWidget(new QLabel(QStringLiteral("Geheim")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Klar")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Anzahl")), 2, 0);
    for (int i = 0; i < 26; ++i) {
        columnLetters_[i] = new QLabel;
        columnLetters_[i]->setAlignment(Qt::AlignCenter);
        plainEdits_[i] = new QLineEdit;
        plainEdits_[i]->setMaxLength(2);  // the letter there and the one typed
        plainEdits_[i]->setAlignment(Qt::AlignCenter);
        plainEdits_[i]->setFixedWidth(26);
        columnCounts_[i] = new QLabel;
        columnCounts_[i]->setAlignment(Qt::AlignCenter);
        grid->addWidget(columnLetters_[i], 0, i + 1);
        grid->addWidget(plainEdits_[i], 1, i + 1);
        grid->addWidget(columnCounts_[i], 2, i + 1);
        connect(plainEdits_[i], &QLineEdit::textEdited, this, [this, i](const QString& typed) { guess(columns_[i], typed); });
    }
    decryption_ = new QTextEdit;
    decryption_->setObjectName(QStringLiteral("HandDecryption"));
    decryption_->setReadOnly(true);
    decryption_->setFixedHeight(110);
    grid->addWidget(decryption_, 3, 0, 1, 27);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    auto* fromRank = button("FromRankButton", QStringLiteral("Aus Code knacken"));
    auto* fromBreaker = button("FromBreakerButton", QStringLiteral("Aus Automatisch knacken"));
    auto* reset = button("ResetButton", QStringLiteral("Zurücksetzen"));
    judgement_ = new QLabel;
    judgement_->setObjectName(QStringLiteral("JudgementLabel"));
    // A long judgement wraps within the room there is; the window keeps its width.
    judgement_->setWordWrap(true);
    judgement_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    buttons->addWidget(judgement_, 1);
    auto* applyButton = button("ApplyButton", QStringLiteral("Übernehmen"));
    grid->addLayout(buttons, 4, 0, 1, 27);
    layout->addWidget(hand);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AnalysisScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(refreshButton, &QPushButton::clicked, this, &AnalysisWindow::refreshRequested);
    connect(byRank_, &QRadioButton::toggled, this, &AnalysisWindow::showChart);
    connect(save, &QPushButton::clicked, this, &AnalysisWindow::chooseFileAndSave);
    connect(fromRank, &QPushButton::clicked, this, &AnalysisWindow::fromRanks);
    connect(fromBreaker, &QPushButton::clicked, this, &AnalysisWindow::fromBreaker);
    connect(reset, &QPushButton::clicked, this, [this] { adoptRow(startRow_); });
    connect(applyButton, &QPushButton::clicked, this, &AnalysisWindow::apply);
    resize(kSize);
}

void AnalysisWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    // Where the window system put it, at its size, as far as the screen has room.
    FitWindowToScreen(this, QRect(frameGeometry().topLeft(), kSize + (frameGeometry().size() - size())));
}

void AnalysisWindow::buildChart()
{
    series_ = new QBarSeries;
    for (const QString& name : {QStringLiteral("Klartext"), QStringLiteral("Geheimtext"), QStringLiteral("Deutsch")})
        series_->append(new QBarSet(name));
    auto* chart = new QChart;
    chart->addSeries(series_);
    chart->setTitle(QStringLiteral("Anteile der Buchstaben"));
    categories_ = new QBarCategoryAxis;
    QFont small = categories_->labelsFont();
    small.setPointSize(7);
    categories_->setLabelsFont(small);  // all 26 letters stay readable
    categories_->setTruncateLabels(false);  // ranks 10 to 26 too, not "…"
    chart->addAxis(categories_, Qt::AlignBottom);
    series_->attachAxis(categories_);
    auto* values = new QValueAxis;
    values->setTitleText(QStringLiteral("Anteil in %"));
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTickCount(6);
    chart->addAxis(values, Qt::AlignLeft);
    series_->attachAxis(values);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new QChartView(chart);
    chartView_->setObjectName(QStringLiteral("Chart"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(560, 360);
    connect(series_, &QBarSeries::hovered, this, [this](bool on, int index, QBarSet* set) {
        if (!on) {
            QToolTip::hideText();
            return;
        }
        const QString where = categories_->at(index);
        QToolTip::showText(QCursor::pos(), QStringLiteral("%1, %2: %3").arg(set->label(), where, percent(set->at(index))));
    });
}

void AnalysisWindow::refresh(const AnalysisInput& input)
{
    for (const ReferenceShare& r : kGermanLetters)
        shares_.german[r.run[0] - 'A'] = r.percent;
    shares_.plain = sharesOf(PlainLettersOf(input.plainPane));
    const std::string& pane = input.cipherPane;
    cipherText_ = NormalizeCiphertext(pane);
    // A word-divided ciphertext is decrypted and broken as it stands.
    wordDivided_ = DetectLayout(pane) == Layout::Words;
    shownCipher_ = wordDivided_ ? pane : cipherText_;
    cipherCounts_ = CountLetters(cipherText_);
    columns_ = RankLetters(cipherCounts_).letters;
    shares_.cipher = sharesOf(cipherText_);
    startRow_ = input.row;
    showChart();
    showNGrams();
    adoptRow(startRow_);
}

void AnalysisWindow::showChart()
{
    const bool byRank = byRank_->isChecked();
    QStringList names;
    const std::array<const std::array<double, 26>*, 3> data = {&shares_.plain, &shares_.cipher, &shares_.german};
    for (int s = 0; s < 3; ++s) {
        std::array<double, 26> values = *data[s];
        if (byRank)
            std::stable_sort(values.begin(), values.end(), std::greater<>());
        QBarSet* set = series_->barSets()[s];
        set->remove(0, set->count());
        for (double v : values)
            set->append(v);
    }
    for (int k = 0; k < 26; ++k)
        names << (byRank ? QString::number(k + 1) : QString(QChar('A' + k)));
    categories_->setCategories(names);
    categories_->setTitleText(byRank ? QStringLiteral("Rang (jede Reihe nach fallendem Anteil)") : QStringLiteral("Buchstabe"));
    double top = 0;
    for (const auto* d : data)
        top = std::max(top, *std::max_element(d->begin(), d->end()));
    for (auto* axis : chartView_->chart()->axes(Qt::Vertical))
        static_cast<QValueAxis*>(axis)->setRange(0, std::max(5.0, std::ceil(top / 5) * 5));
}

void AnalysisWindow::showNGrams()
{
    const auto fill = [this](QTableWidget* table, std::size_t n, const auto& german) {
        const NGramCounts counts = CountNGrams(cipherText_, n, 10);
        table->clearContents();
        for (int r = 0; r < 10; ++r) {
            if (r < static_cast<int>(counts.top.size())) {
                const auto& [run, count] = counts.top[static_cast<std::size_t>(r)];
                table->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(run)));
                table->setItem(r, 1, new QTableWidgetItem(percent(static_cast<double>(PercentOf(count, counts.total)) / 100.0)));
            }
            if (r < static_cast<int>(german.size())) {
                const ReferenceShare& g = german[static_cast<std::size_t>(r)];
                table->setItem(r, 2, new QTableWidgetItem(FromAnsi(g.run)));
                table->setItem(r, 3, new QTableWidgetItem(percent(g.percent)));
            }
        }
    };
    fill(pairs_, 2, kGermanPairs);
    fill(triples_, 3, kGermanTriples);
}

void AnalysisWindow::fromRanks()
{
    // The letter of each frequency rank of the ciphertext stands for German's letter of that rank.
    Alphabet row{};
    for (int k = 0; k < 26; ++k)
        row[kGermanOrder[k] - 'A'] = columns_[k];
    adoptRow(row);
}

void AnalysisWindow::adoptRow(const Alphabet& row)
{
    mapping_ = HandMapping::FromRow(row);
    judgement_->clear();  // it spoke of the breaker's answer, which this replaces
    showGuess();
}

void AnalysisWindow::showGuess()
{
    const Counts& counts = cipherCounts_;
    for (int i = 0; i < 26; ++i) {
        const char c = columns_[i];
        columnLetters_[i]->setText(QString(QChar(c)));
        plainEdits_[i]->setObjectName(QStringLiteral("Hand%1").arg(QChar(c)));
        plainEdits_[i]->setText(QString(QChar(mapping_.plainOf(c))));
        QFont font = plainEdits_[i]->font();
        font.setBold(mapping_.setByHand(c));
        plainEdits_[i]->setFont(font);
        columnCounts_[i]->setText(QString::number(counts[c - 'A']));
    }
    // Letters given by hand stand out; the rest are the guess's.
    QString html;
    const std::string shown = shownCipher_.substr(0, kShownCharacters);
    const std::string plain = DecryptLaidOut(shown, mapping_.row());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = shown[i] >= 'a' && shown[i] <= 'z' ? static_cast<char>(shown[i] - 'a' + 'A') : shown[i];
        const QString p = FromAnsi(std::string(1, plain[i])).toHtmlEscaped();
        if (isCapital(c) && mapping_.setByHand(c))
            html += QStringLiteral("<b>%1</b>").arg(p);
        else if (isCapital(c))
            html += QStringLiteral("<span style=\"color:#808080\">%1</span>").arg(p);
        else
            html += p;
    }
    if (shownCipher_.size() > static_cast<std::size_t>(kShownCharacters))
        html += QStringLiteral(" …");
    decryption_->setHtml(QStringLiteral("<p style=\"font-family:monospace; white-space:pre-wrap\">%1</p>").arg(html));
}

void AnalysisWindow::guess(char cipher, const QString& typed)
{
    // The letter just typed is the last one; anything but A to Z is ignored.
    for (qsizetype i = typed.size(); i-- > 0;) {
        const QChar c = typed[i].toUpper();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && c.toLatin1() != mapping_.plainOf(cipher)) {
            mapping_.assign(cipher, c.toLatin1());
            judgement_->clear();  // the guess is no longer the breaker's
            break;
        }
    }
    showGuess();
}

void AnalysisWindow::fromBreaker()
{
    BreakResult result;
    {
        const BusyCursor busy;
        BreakOptions options;
        options.wordList = &InstalledWordList;
        result = BreakCipher(shownCipher_, options);
    }
    adoptRow(result.row);
    const QString judgement = FromAnsi(BreakJudgement(result));
    const std::string problem = TakeWordListProblem();
    judgement_->setText((problem.empty() ? QString() : QString::fromStdString(problem) + QLatin1Char(' '))
                        + (result.cipherLetters == 0 ? QStringLiteral("Der Geheimtext enthält keine Buchstaben.")
                           : judgement.isEmpty()      ? QStringLiteral("Automatisch knacken: sicher.")
                                                      : judgement));
}

void AnalysisWindow::apply()
{
    emit solutionChosen(wordDivided_ ? DecryptLaidOut(shownCipher_, mapping_.row())
                                : GroupOfFive(mapping_.decrypt(CipherLettersOf(cipherText_))),
                        KeywordFields(mapping_.row()));
    startRow_ = mapping_.row();
}

bool AnalysisWindow::saveChart(const QString& path) const
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(chartView_->size());
        svg.setViewBox(chartView_->rect());
        svg.setTitle(QStringLiteral("Anteile der Buchstaben"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        chartView_->render(&painter);
        return painter.end();
    }
    return chartView_->grab().save(path, "PNG");
}

void AnalysisWindow::chooseFileAndSave()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"), QStringLiteral("Anteile.png"),
                                                QStringLiteral("PNG-Bild (*.png);;SVG-Bild (*.svg)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) && !path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!saveChart(path))
        ShowInformation(this, QStringLiteral("Das Bild kann nicht gespeichert werden: %1").arg(path));
}
