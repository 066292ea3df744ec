// SPDX-License-Identifier: GPL-3.0-or-later
// valtrin-cli on a big file, as a user runs it: the whole process from start
// to exit, its peak memory and its throughput, beside tr doing the bare
// substitution on the same letters.
//
//   bench_cli [MEGABYTES]      100 unless told
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Process.h"
#include "cipher/Encoding.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"

using namespace valtrin;

namespace {

// Keeps the whole Measure of the fastest run, so the peak memory and exit status reported belong
// to that run and are not bests of their own.
Measure best(int runs, const std::vector<std::string>& args, const std::string& in, const std::string& out)
{
    Measure b;
    b.seconds = 1e9;
    for (int i = 0; i < runs; ++i) {
        const Measure m = runProcess(args, in, out);
        if (m.seconds < b.seconds)
            b = m;
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::stoul(argv[1]) : 100;
    const std::string dir = "/tmp/valtrin-bench-cli";
    std::system(("mkdir -p " + dir).c_str());
    const std::string text = dir + "/text.txt", letters = dir + "/letters.txt", cipher = dir + "/cipher.txt";
    {
        // UTF-8 German prose with digits, umlauts and punctuation.
        const std::string sentence =
            "Am 3. M\xC3\xA4rz 1888 zogen 12 Reiter \xC3\xBC" "ber die Br\xC3\xBC" "cke nach K\xC3\xB6ln; die Stra\xC3\x9F"
            "e war nass.\nSie fragten: \xE2\x80\x9EWo ist das Gasthaus?\xE2\x80\x9C und niemand wusste es genau. ";
        // The inner block closes both streams at its end, which flushes them before any child
        // process reads the files.
        std::ofstream t(text, std::ios::binary), l(letters, std::ios::binary);
        std::size_t written = 0;
        const std::string plainLetters = PlainLettersOf(Utf8ToAnsi(sentence));
        // Counts only the bytes of the UTF-8 text, which may overshoot by less than one sentence.
        // The letters file gets as many sentences but ends up smaller, since it holds letters
        // alone.
        while (written < megabytes * 1'000'000) {
            t << sentence;
            l << plainLetters;
            written += sentence.size();
        }
    }
    const std::string cli = VALTRIN_CLI;
    const Alphabet row = BuildCipherAlphabet(PrepareKeyword("Geheimnis"), 7);
    const std::string to(row.begin(), row.end());
    // An untimed run that makes the input of the dechiffrieren case, so it has to come before the
    // cases and use the same keyword and position.
    runProcess({cli, "chiffrieren", "-k", "Geheimnis", "-p", "7"}, text, cipher);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {"chiffrieren", {cli, "chiffrieren", "-k", "Geheimnis", "-p", "7"}, text},
        {"dechiffrieren", {cli, "dechiffrieren", "-k", "Geheimnis", "-p", "7"}, cipher},
        {"haeufigkeit", {cli, "haeufigkeit"}, text},
        {"tr (letters only)", {"tr", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", to}, letters},
    };
    std::printf("%-20s %10s %10s %12s %10s\n", "case", "input MB", "seconds", "MB/s", "peak MiB");
    for (const Case& c : cases) {
        // Opened at its end, so tellg gives the size in bytes. Each throughput is thus reckoned on
        // the case's own input.
        std::ifstream size(c.input, std::ios::binary | std::ios::ate);
        const double mb = static_cast<double>(size.tellg()) / 1e6;
        const Measure m = best(3, c.args, c.input, dir + "/out.txt");
        // The status is the raw one from wait4, zero only after a normal exit with code 0. A
        // program that could not be started exits with 127 and shows as failed. The peak is in
        // KiB, hence the division by 1024.
        std::printf("%-20s %10.0f %10.3f %12.0f %10.1f%s\n", c.name, mb, m.seconds, mb / m.seconds, m.peakKiB / 1024.0,
                    m.status == 0 ? "" : "  (failed)");
    }
    return 0;
}
