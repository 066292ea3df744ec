// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the breaker on passages of held-out German novels, against the
// frequency-rank method of "Code knacken".
//   bench_breaker [CORPUS_DIR] [CASES_PER_LENGTH] [LENGTHS, e.g. 40,60,100]
// VERBOSE=1 also prints every case; BREAKER_SET="name=value,..." sets tuning
// parameters of the breaker (analysis/breaker/Parameters.h) for the run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BreakerSet.h"
#include "Corpus.h"
#include "InstalledWordList.h"
#include "Process.h"
#include "analysis/Breaker.h"
#include "analysis/Frequency.h"
#include "analysis/LanguageModel.h"
#include "analysis/RankBreaking.h"
#include "cipher/Encoding.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {

// Picks the test keywords from the installed list: words of at least 5 bytes in Windows-1252 whose
// prepared form has 4 to 12 letters. They are returned as the list spells them, so callers run
// PrepareKeyword again before building an alphabet.
std::vector<std::string> readWords()
{
    std::vector<std::string> words;
    FILE* f = std::fopen(kInstalledWordList, "r");
    if (!f)
        return words;
    char buf[256];
    // fgets hands over at most 255 bytes at a time, so a longer line arrives in pieces that are
    // each tested as a word. The strcspn cut also works on a last line without a newline.
    while (std::fgets(buf, sizeof buf, f)) {
        std::string w = Utf8ToAnsi(std::string(buf, strcspn(buf, "\n")));
        const std::size_t n = PrepareKeyword(w).size();
        if (w.size() >= 5 && n >= 4 && n <= 12)
            words.push_back(w);
    }
    std::fclose(f);
    return words;
}

// What the breaker ranks an answer by: the better of its value as a general
// alphabet and, when the row has a keyword form, as that keyword.
double valueOf(const std::string& cipher, const Alphabet& row, const std::optional<KeywordForm>& keyword,
               const BreakOptions& options)
{
    const double general = AnswerValue(cipher, row, std::nullopt, options);
    return keyword ? std::max(general, AnswerValue(cipher, row, keyword, options)) : general;
}

// Sorts its own copy, so the caller's order stays. With an even count it gives the upper of the
// two middle values: of 1, 2, 3, 4 it returns 3. No values give 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// valtrin-cli knacken as a whole process: on a text without letters (the
// median of 11 runs), on the first 500 letters of one passage under
// FISCHERBOOT at 7 (the median of 11 runs), and on 500 letters of 11 other
// passages, each under a word of the list at some position (median and
// longest, one run each).
void startUp(const std::vector<std::string>& paragraphs, const std::vector<std::string>& words)
{
    const std::string dir = "/tmp/valtrin-bench-breaker";
    std::system(("mkdir -p " + dir).c_str());
    // Returns the path so that a call can stand as the argument of run(). The file must be closed
    // before then, or the child could read it before the text is flushed.
    const auto write = [&](const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        return path;
    };
    const auto run = [](const std::string& input) {
        return runProcess({VALTRIN_CLI, "knacken", input}, input, "/dev/null").seconds * 1e3;
    };
    const std::string empty = write("empty.txt", "12 345 ?!");
    // Cutting 500 characters gives 500 letters only because main has already reduced each passage
    // to its letters and keeps none shorter than 520.
    const std::string fixed = write("cipher.txt", SubstituteLetters(paragraphs.front().substr(0, 500),
                                                                   BuildCipherAlphabet("FISCHERBOOT", 7)));
    std::vector<double> none, one, many;
    // The two inputs take turns within one loop, so a slow spell of the machine falls on both
    // medians rather than on one.
    for (int i = 0; i < 11; ++i) {
        none.push_back(run(empty));
        one.push_back(run(fixed));
    }
    std::mt19937 rng(99);  // apart from the cases' stream, which stays as it was
    for (int i = 0; i < 11; ++i) {
        const std::string& passage = paragraphs[rng() % paragraphs.size()];
        const std::string& word = words[rng() % words.size()];
        const int position = static_cast<int>(rng() % 26);
        // The same file is overwritten for each passage; that works because runProcess waits for
        // the child to end before the next write.
        many.push_back(run(write("passage.txt", SubstituteLetters(passage.substr(0, 500),
                                                                  BuildCipherAlphabet(PrepareKeyword(word), position)))));
    }
    std::printf("start-up: valtrin-cli knacken, whole process: no letters %.1f ms median; 500 letters under "
                "FISCHERBOOT at 7 %.1f ms median; 500 letters of 11 passages %.1f ms median, %.1f ms longest\n\n",
                median(none), median(one), median(many), *std::max_element(many.begin(), many.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string corpus = argc > 1 ? argv[1] : "../shared/corpus/de/dev";
    const int perLength = argc > 2 ? std::atoi(argv[2]) : 40;
    // The passages' letters, by the plaintext rule.
    auto paragraphs = ReadParagraphs(corpus, 520);
    // From here on an index into a passage counts letters, which the cuts by length below and the
    // letter-by-letter comparison rely on.
    for (auto& p : paragraphs)
        p = PlainLettersOf(p);
    const auto words = readWords();
    if (paragraphs.empty()) {
        std::fprintf(stderr, "Keine Texte unter %s\n", corpus.c_str());
        return 1;
    }
    const BreakParameters parameters = parametersFromEnvironment();
    // The list is fetched under its own clock before any case is timed, so this cost stays out of
    // the first case's milliseconds. The cases share it through a pointer in their options.
    auto t0 = std::chrono::steady_clock::now();
    const WordList& list = InstalledWordList();
    const double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu passages, %zu keyword words, word list %zu keywords loaded in %.3f s\n", paragraphs.size(),
                words.size(), list.size(), loadSeconds);
    startUp(paragraphs, words);

    // The fixed seed makes runs with the same arguments and texts draw the same cases. One more or
    // one fewer draw inside the loops shifts all the cases after it, so compare results only
    // between runs that draw alike.
    std::mt19937 rng(4711);
    std::printf("%6s | %-28s | %-28s | %-10s | %-17s | %s\n", "", "keyword: solved right  kwd", "general: solved right",
                "rank right", "median / max ms", "confident");
    std::printf("(solved: at least 98 %% of the letters right; kwd: the keyword and position found build the alphabet used;\n"
                " rank right: letters right by the frequency-rank method of \"Code knacken\" on the same cases)\n");
    std::vector<int> lengths = {30, 40, 60, 80, 100, 150, 200, 300, 500};
    if (argc > 3) {  // a comma-separated choice of lengths
        lengths.clear();
        // atoi stops at the comma and the inner loop steps past it: "40,60" gives 40 and then 60,
        // and a trailing comma adds nothing.
        for (const char* p = argv[3]; *p;) {
            lengths.push_back(std::atoi(p));
            while (*p && *p != ',')
                ++p;
            if (*p == ',')
                ++p;
        }
    }
    for (int length : lengths) {
        int kwCases = 0, kwSolved = 0, kwReproduced = 0, genCases = 0, genSolved = 0, confident = 0, confidentWrong = 0;
        double kwRight = 0, genRight = 0, rankRight = 0;
        std::vector<double> times;
        for (int i = 0; i < perLength; ++i) {
            const std::string& para = paragraphs[rng() % paragraphs.size()];
            // Needs a length below that of the shortest passage, or the modulus is no longer
            // positive. With 520 letters and a length of 500 the start falls between 0 and 19.
            const std::size_t start = rng() % (para.size() - length);
            const std::string plain = para.substr(start, length);
            // In every eight cases, numbers 0, 1, 4 and 5 take one word, 2 takes two words joined,
            // 6 takes random letters, and 3 and 7 a general alphabet. Of 40 cases that makes 20,
            // 5, 5 and 10.
            const int kind = i % 4;  // 0,1: German word; 2: two words or made-up; 3: general
            Alphabet row;
            std::string truthWord;
            int truthPosition = 0;
            if (kind < 2 || (kind == 2 && i % 8 == 2)) {
                std::string kw = words[rng() % words.size()];
                if (kind == 2)
                    kw += words[rng() % words.size()];
                truthPosition = static_cast<int>(rng() % 26);
                truthWord = kw;
                row = BuildCipherAlphabet(PrepareKeyword(kw), truthPosition);
            } else if (kind == 2) {
                std::string kw;
                // The length is drawn once, in the loop's initializer, and lies between 5 and 12;
                // each pass then draws one letter.
                for (int k = 5 + static_cast<int>(rng() % 8); k > 0; --k)
                    kw.push_back(static_cast<char>('A' + rng() % 26));
                truthPosition = static_cast<int>(rng() % 26);
                truthWord = kw;
                row = BuildCipherAlphabet(PrepareKeyword(kw), truthPosition);
            } else {
                row = kPlainAlphabet;
                std::shuffle(row.begin(), row.end(), rng);
            }
            const std::string cipher = SubstituteLetters(plain, row);

            BreakOptions options;
            options.words = &list;
            options.parameters = parameters;
            // Only BreakCipher lies between the two clock readings. The rank method and the
            // VERBOSE valuations come after, so printing more does not lengthen the times
            // reported.
            const auto t = std::chrono::steady_clock::now();
            const BreakResult r = BreakCipher(cipher, options);
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() * 1e3);

            int right = 0;
            for (std::size_t k = 0; k < plain.size(); ++k)
                right += r.letters[k] == plain[k];
            const double share = static_cast<double>(right) / length;
            // Short texts leave no room for a slip: at 30 letters one wrong gives 0.967 and fails,
            // while at 60 one wrong gives 0.983 and passes.
            const bool solved = share >= 0.98;
            confident += r.confident;
            confidentWrong += r.confident && !solved;
            if (std::getenv("VERBOSE") && r.confident && !solved)
                std::printf("  WRONG AND CERTAIN: cipher %s\n", cipher.c_str());
            const Ranking rank = RankLetters(CountLetters(cipher));
            const std::string byRank = BreakByRank(cipher, rank.letters, kGermanOrder);
            int rr = 0;
            for (std::size_t k = 0; k < plain.size(); ++k)
                rr += byRank[k] == plain[k];
            rankRight += static_cast<double>(rr) / length;
            if (std::getenv("VERBOSE") && kind < 3) {
                const auto truth = RecoverKeyword(row, 25);
                // The truth is valued with the word that was drawn, while the keyword printed
                // further down is the one RecoverKeyword reads back from the row.
                const double truthValue = valueOf(cipher, row, KeywordForm{PrepareKeyword(truthWord), truthPosition}, options);
                const double foundValue = valueOf(cipher, r.row, r.keyword, options);
                // Both values come from the same measure, so on an unsolved case they tell where
                // it went wrong: truth 120 against found 110 means the search never reached the
                // better row; the other way round, the model itself rates the wrong answer at
                // least as high.
                std::printf("  value truth %.1f found %.1f%s\n", truthValue, foundValue,
                            solved ? "" : truthValue > foundValue ? "  (search missed it)" : "  (model prefers the answer)");
                if (!solved)
                    std::printf("    plain %s\n    found %s\n", plain.c_str(), r.letters.c_str());
                // "k2w" marks two joined words and plain "k2" random letters. An answer without a
                // keyword prints as "-/-1".
                std::printf("  %d k%d%s %s/%d -> %s/%d found score %lld %.1f%%%s %.0f ms\n", length, kind, kind == 2 && i % 8 == 2 ? "w" : "", truth->keyword.c_str(), truth->position,
                            r.keyword ? r.keyword->keyword.c_str() : "-", r.keyword ? r.keyword->position : -1,
                            (long long)QuadgramScore(r.letters), share * 100, r.confident ? " certain" : "", times.back());
            }
            // Tests for less than a full share rather than for unsolved, so general cases that
            // count as solved but have a few wrong letters are shown too.
            if (std::getenv("VERBOSE") && kind == 3 && share < 1)
                std::printf("    plain %s\n    found %s\n", plain.c_str(), r.letters.c_str());
            if (std::getenv("VERBOSE") && kind == 3) {
                // A shuffled row may still have a keyword form within the length limit, so it gets
                // the same chance of the better value as the row found.
                const double truthValue = valueOf(cipher, row, RecoverKeyword(row, kKeywordFormMaxLength), options);
                const double foundValue = valueOf(cipher, r.row, r.keyword, options);
                std::printf("  general %d value truth %.1f found %.1f%s -> %.0f%%%s\n", length, truthValue, foundValue,
                            solved ? "" : truthValue > foundValue ? "  (search missed it)" : "  (model prefers the answer)",
                            share * 100, r.confident ? " certain" : "");
            }
            if (kind < 3) {
                ++kwCases;
                kwSolved += solved;
                kwRight += share;
                // Compares the alphabets rather than the spelling, since different keywords can
                // build the same row. The test for a keyword must come first, as the answer may
                // have none.
                kwReproduced += r.keyword && BuildCipherAlphabet(PrepareKeyword(r.keyword->keyword), r.keyword->position) == row;
            } else {
                ++genCases;
                genSolved += solved;
                genRight += share;
            }
        }
        // The keyword and general columns divide by their own case counts, the rank and confidence
        // columns by all cases of the length. The wrong share is therefore not a share of the
        // certain answers: 2 wrong among 20 certain in 40 cases prints 5 %, not 10 %.
        std::printf("%6d | %6.0f%% %6.1f%% %6.0f%%     | %6.0f%% %6.1f%%               | %6.1f%%    | %7.1f / %7.1f | %3.0f%% (%.0f%% wrong)\n",
                    length, 100.0 * kwSolved / kwCases, 100.0 * kwRight / kwCases, 100.0 * kwReproduced / kwCases,
                    100.0 * genSolved / genCases, 100.0 * genRight / genCases, 100.0 * rankRight / perLength,
                    median(times), *std::max_element(times.begin(), times.end()), 100.0 * confident / perLength,
                    100.0 * confidentWrong / perLength);
        // Shows each finished length at once even when the output goes to a file or pipe, where
        // stdout would otherwise hold it back.
        std::fflush(stdout);
    }
    return 0;
}
