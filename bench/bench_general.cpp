// SPDX-License-Identifier: GPL-3.0-or-later
// General alphabets in groups of five, side by side with a plain simulated
// annealer over the same quadgram (or five-gram) statistics: the bar the
// general search has to clear. The annealer is a reference, not a stage of the
// breaker.
//   bench_general [CORPUS_DIR] [CASES_PER_LENGTH] [LENGTHS, e.g. 30,40,60,80]
// VERBOSE=1 prints every case; BREAKER_SET="name=value,..." sets breaker
// parameters; ANNEAL="restarts,steps,start temperature in nats[,5]" sets the
// annealer's (default 20,50000,10; a fourth field of 5 scores by five-grams);
// ANNEAL_ONLY=1 leaves ours out (to tune it);
// SEED=n draws other cases (a fresh sample to check a change fitted on this one).
// First valtrin-cli knacken as a whole process on 24 texts of 25 to 100
// letters in groups (NO_PROCESS=1 skips it; COMPARE_CLI=path runs another
// build's valtrin-cli on each in turn).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BreakerSet.h"
#include "Corpus.h"
#include "InstalledWordList.h"
#include "Process.h"
#include "analysis/Breaker.h"
#include "analysis/LanguageModel.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count() * 1e3; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Simulated annealing on a cipher letter -> plain letter map: a random swap
// of two plain letters is taken when it scores better, or worse with the
// probability exp(change / temperature); the temperature falls linearly to
// zero over each restart's steps. Scored by the sum of quadgram (or
// five-gram) log probabilities, the whole text each time.
class Annealer {
public:
    Annealer(const std::string& cipherLetters, int restarts, int steps, double startNats, int grams)
        : restarts_(restarts), steps_(steps), startNats_(startNats), grams_(grams),
          table_(grams == 5 ? GermanFiveGrams() : GermanQuadgrams())
    {
        for (char c : cipherLetters)
            cipher_.push_back(static_cast<std::uint8_t>(c - 'A'));
        plain_.resize(cipher_.size());
    }

    // The best map found (cipher letter -> plain letter).
    std::array<std::uint8_t, 26> run(std::mt19937& rng)
    {
        std::array<std::uint8_t, 26> best{};
        long bestScore = -1;
        std::uniform_real_distribution<double> uniform(0, 1);
        for (int r = 0; r < restarts_; ++r) {
            std::array<std::uint8_t, 26> d{};
            for (int c = 0; c < 26; ++c)
                d[c] = static_cast<std::uint8_t>(c);
            std::shuffle(d.begin(), d.end(), rng);
            long s = score(d);
            for (int step = 0; step < steps_; ++step) {
                const double t = startNats_ * (1.0 - static_cast<double>(step) / steps_);
                const int a = static_cast<int>(rng() % 26), b = static_cast<int>(rng() % 26);
                if (a == b)
                    continue;
                std::swap(d[a], d[b]);
                const long next = score(d);
                const double change = static_cast<double>(next - s) * kModelStep;
                if (change >= 0 || (t > 0 && uniform(rng) < std::exp(change / t))) {
                    s = next;
                } else {
                    std::swap(d[a], d[b]);
                }
                if (s > bestScore) {
                    bestScore = s;
                    best = d;
                }
            }
        }
        return best;
    }

private:
    long score(const std::array<std::uint8_t, 26>& d)
    {
        for (std::size_t i = 0; i < cipher_.size(); ++i)
            plain_[i] = d[cipher_[i]];
        long s = 0;
        const std::size_t from = static_cast<std::size_t>(grams_) - 1;
        for (std::size_t i = from; i < plain_.size(); ++i) {
            std::size_t cell = 0;
            for (std::size_t j = i - from; j <= i; ++j)
                cell = cell * 26u + plain_[j];
            s += table_[cell];
        }
        return s;
    }

    int restarts_, steps_;
    double startNats_;
    int grams_;
    const std::uint8_t* table_;
    std::vector<std::uint8_t> cipher_, plain_;
};

// The share of the text's letters read right.
double RightShare(const std::string& plain, const std::string& found)
{
    std::size_t right = 0;
    for (std::size_t i = 0; i < plain.size() && i < found.size(); ++i)
        right += plain[i] == found[i];
    return plain.empty() ? 0 : static_cast<double>(right) / static_cast<double>(plain.size());
}

// valtrin-cli knacken as a user runs it, on general alphabets in groups.
void wholeProcess(const std::vector<std::string>& paragraphs)
{
    std::mt19937 rng(4711);
    TimeKnacken(VALTRIN_CLI, "24 general alphabets in groups of 25 to 100 letters", 24, "/tmp/valtrin-bench-general.txt", [&] {
        const std::string letters = PlainLettersOf(paragraphs[rng() % paragraphs.size()]);
        const std::size_t length = 25 + rng() % 76;
        Alphabet row = kPlainAlphabet;
        std::shuffle(row.begin(), row.end(), rng);
        return EncryptText(letters.substr(rng() % (letters.size() - length), length), row);
    });
}

struct Tally {
    // annealerBetter: the annealer read more letters right; annealerFound: of
    // those, its reading is worth more than ours by our own valuation (a
    // reading our search lost).
    int cases = 0, solved = 0, searchMissed = 0, modelPrefers = 0, certain = 0, certainWrong = 0;
    int annealerBetter = 0, annealerFound = 0;
    double right = 0;
    std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string corpus = argc > 1 ? argv[1] : "../shared/corpus/de/dev";
    const int perLength = argc > 2 ? std::atoi(argv[2]) : 100;
    std::vector<int> lengths;
    for (std::stringstream s(argc > 3 ? argv[3] : "30,40,50,60,80"); s.good();) {
        std::string item;
        std::getline(s, item, ',');
        lengths.push_back(std::atoi(item.c_str()));
    }
    int restarts = 20, steps = 50000, grams = 4;
    double startNats = 10;
    if (const char* a = std::getenv("ANNEAL"))
        std::sscanf(a, "%d,%d,%lf,%d", &restarts, &steps, &startNats, &grams);
    grams = grams == 5 ? 5 : 4;
    const auto paragraphs = ReadParagraphs(corpus, 400);
    if (paragraphs.empty()) {
        std::fprintf(stderr, "Keine Texte unter %s\n", corpus.c_str());
        return 1;
    }
    const bool verbose = std::getenv("VERBOSE") != nullptr;
    BreakOptions options;
    options.words = &InstalledWordList();
    options.parameters = parametersFromEnvironment();
    if (!std::getenv("NO_PROCESS"))
        wholeProcess(paragraphs);
    std::printf("annealer: %d restarts of %d steps from %.1f nats, %d-grams\n", restarts, steps, startNats, grams);
    std::printf("%6s | %-62s | %s\n", "", "ours: solved right median (search missed / model prefers) certain (wrong)",
                "annealer: solved right median, reads more right (worth more to us)");
    const char* seed = std::getenv("SEED");  // by default a draw of its own, apart from the other benchmarks'
    std::mt19937 rng(seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 31337u);
    for (int length : lengths) {
        Tally ours, annealer;
        for (int i = 0; i < perLength; ++i) {
            const std::string letters = PlainLettersOf(paragraphs[rng() % paragraphs.size()]);
            const std::string plain = letters.substr(rng() % (letters.size() - static_cast<std::size_t>(length)),
                                                     static_cast<std::size_t>(length));
            Alphabet row = kPlainAlphabet;
            std::shuffle(row.begin(), row.end(), rng);
            const std::string cipher = EncryptText(plain, row);

            auto t = Clock::now();
            const BreakResult r = std::getenv("ANNEAL_ONLY") ? BreakResult{} : BreakCipher(cipher, options);
            ours.ms.push_back(msSince(t));
            const double right = RightShare(plain, r.letters);
            const bool solved = r.letters == plain;
            ++ours.cases;
            ours.solved += solved;
            ours.right += right;
            ours.certain += r.confident;
            ours.certainWrong += r.confident && !solved;
            const double truthValue = AnswerValue(cipher, row, std::nullopt, options);
            const double foundValue = AnswerValue(cipher, r.row, std::nullopt, options);
            if (!solved)
                ++(truthValue > foundValue ? ours.searchMissed : ours.modelPrefers);

            std::mt19937 annealRng(static_cast<std::uint32_t>(i * 7919 + length));
            t = Clock::now();
            const auto d = Annealer(CipherLettersOf(cipher), restarts, steps, startNats, grams).run(annealRng);
            annealer.ms.push_back(msSince(t));
            std::string annealed;
            for (char c : CipherLettersOf(cipher))
                annealed.push_back(static_cast<char>('A' + d[c - 'A']));
            const double annealRight = RightShare(plain, annealed);
            ++annealer.cases;
            annealer.solved += annealed == plain;
            annealer.right += annealRight;
            Alphabet annealedRow{};
            for (int c = 0; c < 26; ++c)
                annealedRow[d[c]] = static_cast<char>('A' + c);
            const double annealValue = AnswerValue(cipher, annealedRow, std::nullopt, options);
            const bool annealerBetter = annealRight > right;
            ours.annealerBetter += annealerBetter;
            ours.annealerFound += annealerBetter && annealValue > foundValue;
            if (verbose)
                std::printf("  %d %s%s %.0f%% (value truth %.1f found %.1f) | annealer %.0f%% (value %.1f)%s\n    plain %s\n    ours  %s\n    anneal %s\n",
                            length, solved ? "solved" : "MISSED", r.confident ? " certain" : "", 100 * right, truthValue,
                            foundValue, 100 * annealRight, annealValue,
                            annealerBetter ? (annealValue > foundValue ? " ANNEALER FOUND MORE" : " annealer reads more")
                                           : "",
                            plain.c_str(), r.letters.c_str(), annealed.c_str());
        }
        const auto pct = [](double a, int b) { return b ? 100.0 * a / b : 0.0; };
        std::printf("%6d | %5.0f%% %5.1f%% %6.0f ms (%2d / %2d) %5.0f%% (%d)%16s | %5.0f%% %5.1f%% %6.0f ms, %d (%d)\n",
                    length, pct(ours.solved, ours.cases), pct(ours.right, ours.cases), median(ours.ms),
                    ours.searchMissed, ours.modelPrefers, pct(ours.certain, ours.cases), ours.certainWrong, "",
                    pct(annealer.solved, annealer.cases), pct(annealer.right, annealer.cases), median(annealer.ms),
                    ours.annealerBetter, ours.annealerFound);
        std::fflush(stdout);
    }
    return 0;
}
