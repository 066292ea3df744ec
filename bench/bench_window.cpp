// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands on big texts, as the user feels them: each case runs
// in a process of its own, which starts the window, fills the panes, runs the
// command until the window is idle and painted again, and exits. Reported:
// the command's time, its peak resident memory (the peak is reset just before
// the command) and the whole process from start to exit.
//
//   bench_window [SIZES_MB]      e.g. bench_window 1,10,30
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GermanText.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"
#include "window/ControlText.h"
#include "window/Unit1.h"

using namespace valtrin;

namespace {

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string_view(field).size());
    return -1;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

const Alphabet& benchRow()
{
    static const Alphabet row = BuildCipherAlphabet(PrepareKeyword("Geheimnis"), 7);
    return row;
}

// One case in this process: prints "seconds peakMiB".
int runCase(int argc, char** argv, const std::string& what, std::size_t megabytes)
{
    QApplication app(argc, argv);
    const std::string text = germanText(megabytes * 1'000'000);
    TForm1 form;
    form.show();
    auto* memo1 = form.findChild<QPlainTextEdit*>("Memo1");
    auto* memo2 = form.findChild<QPlainTextEdit*>("Memo2");
    form.findChild<QLineEdit*>("Edit1")->setText("Geheimnis");
    form.findChild<QLineEdit*>("Edit2")->setText("7");
    QPushButton* button = nullptr;
    std::string plain, cipher;
    if (what == "paste-grouped" || what == "paste-ungrouped") {
        const std::string letters = PlainLettersOf(text);
        plain = what == "paste-grouped" ? GroupOfFive(letters) : letters;
    } else if (what == "write") {
        WriteText(memo1, NormalizePlaintext(text));
        plain = SubstituteLetters(PlainLettersOf(text), benchRow());
        plain = GroupOfFive(plain);
    } else if (what == "chiffrieren") {
        memo1->setPlainText(FromAnsi(text));
        button = form.findChild<QPushButton*>("Button27");
    } else {
        memo2->setPlainText(FromAnsi(EncryptText(NormalizePlaintext(text), benchRow())));
        if (what == "dechiffrieren") {
            button = form.findChild<QPushButton*>("Button54");
        } else if (what == "haeufigkeit") {
            memo1->setPlainText(FromAnsi(text));
            button = form.findChild<QPushButton*>("BitBtn2");
        } else if (what == "code-knacken") {
            form.findChild<QPushButton*>("BitBtn2")->click();
            button = form.findChild<QPushButton*>("Button55");
        } else {
            std::fprintf(stderr, "unknown case %s\n", what.c_str());
            return 2;
        }
    }
    const QString pasted = FromAnsi(plain);
    settle();
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    if (button)
        button->click();
    else if (what == "write")
        WriteText(memo1, plain);
    else
        memo2->setPlainText(pasted);  // what a paste into the empty pane does
    settle();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%.3f %.0f\n", seconds, statusKiB("VmHWM:") / 1024.0);
    std::fflush(stdout);
    std::_Exit(0);  // the process time is measured to here; teardown is not the user's wait
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]) == "--case")
        return runCase(1, argv, argv[2], std::stoul(argv[3]));

    std::vector<std::size_t> sizes = {1, 10, 30};
    if (argc > 1) {
        sizes.clear();
        std::stringstream list(argv[1]);
        for (std::string item; std::getline(list, item, ',');)
            sizes.push_back(std::stoul(item));
    }
    const char* cases[] = {"chiffrieren", "dechiffrieren", "haeufigkeit", "code-knacken",
                           "write", "paste-grouped", "paste-ungrouped"};
    std::printf("%-16s %5s %12s %10s %12s\n", "case", "MB", "command s", "peak MiB", "process s");
    for (std::size_t mb : sizes) {
        for (const char* what : cases) {
            // The ungrouped paste is the slow case this benchmark watches; 1 MB shows it.
            if (std::string(what) == "paste-ungrouped" && mb > 1)
                continue;
            int fds[2];
            if (pipe(fds) != 0)
                return 1;
            const auto start = std::chrono::steady_clock::now();
            const pid_t pid = fork();
            if (pid == 0) {
                dup2(fds[1], STDOUT_FILENO);
                close(fds[0]);
                const std::string size = std::to_string(mb);
                execl("/proc/self/exe", argv[0], "--case", what, size.c_str(), static_cast<char*>(nullptr));
                std::_Exit(127);
            }
            close(fds[1]);
            std::string out;
            char buf[256];
            for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
                out.append(buf, static_cast<std::size_t>(n));
            close(fds[0]);
            int status = 0;
            waitpid(pid, &status, 0);
            const double process = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double seconds = 0, peak = 0;
            if (std::sscanf(out.c_str(), "%lf %lf", &seconds, &peak) != 2) {
                std::printf("%-16s %5zu failed (status %d)\n", what, mb, status);
                continue;
            }
            std::printf("%-16s %5zu %12.3f %10.0f %12.3f\n", what, mb, seconds, peak, process);
            std::fflush(stdout);
        }
    }
    return 0;
}
