// SPDX-License-Identifier: GPL-3.0-or-later
// Times "Chiffrieren" on plaintexts of 10 KB, 100 KB and 1 MB: the core alone,
// and the window end to end against the bare cost of writing its two results.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GermanText.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"
#include "window/ControlText.h"
#include "window/Unit1.h"

using namespace valtrin;

namespace {

// Takes the fastest run, because interruptions by the system only ever add time.
template <class F>
double bestSeconds(int runs, F&& f)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while being constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t sizes[] = {10'000, 100'000, 1'000'000};
    std::vector<double> windowTimes, coreTimes;
    std::printf("%-8s %14s %12s %12s %8s\n", "size", "core MB/s", "window ms", "bare ms", "ratio");
    for (std::size_t size : sizes) {
        const std::string text = germanText(size);
        const Alphabet a = BuildCipherAlphabet(PrepareKeyword("Geheimnis"), 7);
        std::string sink;
        const int coreRuns = size < 1'000'000 ? 50 : 10;
        // The result is kept in sink because the bare measurement below writes this same
        // ciphertext into the second memo.
        const double core = bestSeconds(coreRuns, [&] { sink = EncryptText(NormalizePlaintext(text), a); });
        coreTimes.push_back(core);

        const QString input = FromAnsi(text);
        const QString normalized = FromAnsi(NormalizePlaintext(text));
        const QString cipher = FromAnsi(sink);
        TForm1 form;
        form.show();
        // The widgets are looked up by object name, so these strings must match the names the form
        // gives them.
        auto* memo1 = form.findChild<QPlainTextEdit*>("Memo1");
        auto* memo2 = form.findChild<QPlainTextEdit*>("Memo2");
        auto* button = form.findChild<QPushButton*>("Button27");
        form.findChild<QLineEdit*>("Edit1")->setText("Geheimnis");
        form.findChild<QLineEdit*>("Edit2")->setText("7");
        // Puts both memos back to the same start before each measurement and works off the pending
        // events, so that their cost is not charged to the next timing.
        const auto reset = [&] {
            memo1->setPlainText(input);
            memo2->clear();
            QApplication::processEvents();
        };
        double window = 1e9, bare = 1e9;
        for (int run = 0; run < 5; ++run) {
            reset();
            window = std::min(window, bestSeconds(1, [&] {
                button->click();
                QApplication::processEvents();
            }));
            reset();
            // Writes the two finished texts without computing them, the floor for any window that
            // shows them. A window time of 30 ms over a bare 20 ms prints a ratio of 1.50.
            bare = std::min(bare, bestSeconds(1, [&] {
                memo1->setPlainText(normalized);
                memo2->setPlainText(cipher);
                QApplication::processEvents();
            }));
        }
        windowTimes.push_back(window);
        std::printf("%-8zu %14.0f %12.2f %12.2f %8.2f\n", size, size / core / 1e6, window * 1e3, bare * 1e3,
                    window / bare);
    }
    // Indices 2 and 1 follow the order of sizes. Ten times the text should take about ten times as
    // long, so a ratio well above 10 means the cost grows faster than the text.
    std::printf("1 MB / 100 KB: window %.2f, core %.2f\n", windowTimes[2] / windowTimes[1], coreTimes[2] / coreTimes[1]);
    return 0;
}
