// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the breaker on cryptograms as people bring them: passages of the
// held-out German novels cut at word ends, punctuation and spaces kept, half
// under keyword alphabets and half under general ones; and texts that are not
// German (the licence texts Debian ships, random letters), which must never
// be called certain.
//   bench_cryptograms [CORPUS_DIR] [CASES_PER_LENGTH] [LENGTHS, e.g. 25,40,60]
// The last column: the share of cases whose plaintext itself passes the word
// judgement (the most that the words alone can have called certain). VERBOSE=1 prints every case; AS_GROUPS=1 breaks the letters alone;
// BREAKER_SET="name=value,..." sets parameters; NO_PROCESS=1 skips timing
// valtrin-cli as a whole process; GERMAN_ONLY=1 skips the other languages
// (another draw), SKIP_FOREIGN=1 draws but does not break them (the same draw);
// GENERAL_ONLY=1 or KEYWORD_ONLY=1 keeps the same cases of one kind;
// MADE_UP_KEYWORDS=1 takes keywords of random letters instead of listed words;
// SEED=n draws other cases.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BreakerSet.h"
#include "Corpus.h"
#include "InstalledWordList.h"
#include "Process.h"
#include "analysis/Breaker.h"
#include "analysis/breaker/Sample.h"
#include "analysis/breaker/WordReading.h"
#include "cipher/Encoding.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {

// The plaintext as a cryptogram keeps it: letters as the plaintext rule
// writes them (umlauts as AE, OE, UE), every other character as it stands.
// With KEEP_UMLAUTS, umlauts (as capitals) and ß stand as they are, as a
// tool that replaces only A to Z leaves them.
std::string LaidOutPlain(const std::string& text)
{
    static const bool keepUmlauts = std::getenv("KEEP_UMLAUTS") != nullptr;
    std::string out;
    for (char c : text) {
        if (keepUmlauts && std::string_view("\xC4\xD6\xDC\xDF\xE4\xF6\xFC").find(c) != std::string_view::npos) {
            out += static_cast<unsigned char>(c) >= 0xE0 ? static_cast<char>(c - 0x20) : c;  // ä as Ä
            continue;
        }
        std::string letters;
        AppendPlainLetters(c, letters);
        out += letters.empty() ? std::string(1, c == '\t' ? ' ' : c) : letters;
    }
    return out;
}

// From a word start at or after `from`, whole words up to at least `letters` letters.
std::string Passage(const std::string& laidOut, std::size_t from, std::size_t letters)
{
    const auto isLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
    while (from < laidOut.size() && (from > 0 && isLetter(laidOut[from - 1])))
        ++from;
    while (from < laidOut.size() && !isLetter(laidOut[from]))
        ++from;
    std::size_t n = 0, i = from;
    for (; i < laidOut.size() && (n < letters || isLetter(laidOut[i])); ++i)
        n += isLetter(laidOut[i]);
    // up to the next space, so that a full stop or comma stays with its word
    while (i < laidOut.size() && laidOut[i] != ' ' && !isLetter(laidOut[i]))
        ++i;
    return laidOut.substr(from, i - from);
}

std::string Encrypt(const std::string& plain, const Alphabet& row)
{
    std::string out = plain;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = row[c - 'A'];
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> readWords()
{
    std::vector<std::string> words;
    std::ifstream f(kInstalledWordList);
    for (std::string w; std::getline(f, w);) {
        w = Utf8ToAnsi(w);
        const std::size_t n = PrepareKeyword(w).size();
        if (w.size() >= 5 && n >= 4 && n <= 12)
            words.push_back(w);
    }
    return words;
}

std::vector<int> Lengths(const char* arg)
{
    std::vector<int> lengths;
    for (std::stringstream s(arg); s.good();) {
        std::string item;
        std::getline(s, item, ',');
        lengths.push_back(std::atoi(item.c_str()));
    }
    return lengths;
}

// valtrin-cli knacken as a whole process on 24 word-divided cryptograms of
// 25 to 80 letters under general alphabets.
void wholeProcess(const std::vector<std::string>& paragraphs)
{
    std::mt19937 rng(77);  // apart from the cases' stream
    TimeKnacken(VALTRIN_CLI, "24 word-divided cryptograms of 25 to 80 letters", 24, "/tmp/valtrin-bench-cryptogram.txt", [&] {
        const std::string laid = LaidOutPlain(paragraphs[rng() % paragraphs.size()]);
        const std::size_t letters = 25 + rng() % 56;
        Alphabet row = kPlainAlphabet;
        std::shuffle(row.begin(), row.end(), rng);
        return AnsiToUtf8(Encrypt(Passage(laid, rng() % (laid.size() / 2), letters), row));
    });
    std::printf("\n");
}

struct Tally {
    int cases = 0, solved = 0, confident = 0, confidentWrong = 0, flagged = 0, divided = 0;
    int pinned = 0;  // cases whose plaintext itself passes the word judgement: the most the words alone can have called certain
    std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string corpus = argc > 1 ? argv[1] : "../shared/corpus/de/dev";
    const int perLength = argc > 2 ? std::atoi(argv[2]) : 40;
    const std::vector<int> lengths = Lengths(argc > 3 ? argv[3] : "25,40,60,80,150,200,300");
    const auto paragraphs = ReadParagraphs(corpus, 600);
    const auto words = readWords();
    if (paragraphs.empty() || words.empty()) {
        std::fprintf(stderr, "Keine Texte unter %s oder keine Wortliste\n", corpus.c_str());
        return 1;
    }
    const WordList& list = InstalledWordList();
    std::string foreign;  // English prose Debian ships
    {
        std::ifstream f("/usr/share/common-licenses/GPL-3");
        std::stringstream s;
        s << f.rdbuf();
        foreign = LaidOutPlain(Utf8ToAnsi(s.str()));
    }
    // Other languages in groups: prose Debian ships (the editor's tutorial in
    // French, Spanish and Italian where installed, the GPL in English).
    std::vector<std::pair<std::string, std::string>> grouped{{"english", foreign}};
    for (const char* language : {"fr", "es", "it"}) {
        std::ifstream f(std::string("/usr/share/vim/vim90/tutor/tutor.") + language + ".utf-8");
        std::stringstream s;
        s << f.rdbuf();
        if (s.str().size() > 10000)
            grouped.emplace_back(language, LaidOutPlain(Utf8ToAnsi(s.str())));
    }
    const bool verbose = std::getenv("VERBOSE") != nullptr;
    const bool germanOnly = std::getenv("GERMAN_ONLY") != nullptr;
    const bool generalOnly = std::getenv("GENERAL_ONLY") != nullptr;
    const bool keywordOnly = std::getenv("KEYWORD_ONLY") != nullptr;
    const bool madeUpKeywords = std::getenv("MADE_UP_KEYWORDS") != nullptr;
    // The other languages drawn as ever but not broken: the German cases of a
    // full run, in a third of its time.
    const bool skipForeign = std::getenv("SKIP_FOREIGN") != nullptr;
    const BreakParameters parameters = parametersFromEnvironment();
    if (!std::getenv("NO_PROCESS"))
        wholeProcess(paragraphs);
    // SEED=n draws other cases (a fresh sample to check a change fitted on this one).
    const char* seed = std::getenv("SEED");
    std::mt19937 rng(seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 2024u);
    std::printf("%6s | %-34s | %-34s | %-26s | %-15s | %s\n", "", "keyword: solved certain (n wrong)", "general: solved certain (n wrong)",
                "English: certain flagged", "median ms", "truth certain-worthy");
    for (int length : lengths) {
        Tally kw, gen, en;
        std::map<std::string, Tally> foreignGroups;
        for (int i = 0; i < perLength; ++i) {
            const std::string laid = LaidOutPlain(paragraphs[rng() % paragraphs.size()]);
            const std::string plain = Passage(laid, rng() % (laid.size() / 2), static_cast<std::size_t>(length));
            const bool general = i % 2 == 1;
            Alphabet row = kPlainAlphabet;
            std::string keyword;
            int position = static_cast<int>(rng() % 26);
            if (general) {
                std::shuffle(row.begin(), row.end(), rng);
            } else {
                keyword = PrepareKeyword(words[rng() % words.size()]);
                // letters at random, a keyword no list has (drawn after the listed
                // word, so that the other cases' draws stay as they were)
                if (madeUpKeywords) {
                    std::string letters;
                    for (std::size_t k = 0, n = 5 + rng() % 8; k < n; ++k)
                        letters += static_cast<char>('A' + rng() % 26);
                    keyword = PrepareKeyword(letters);
                }
                row = BuildCipherAlphabet(keyword, position);
            }
            const std::string cipher = Encrypt(plain, row);
            if ((generalOnly && !general) || (keywordOnly && general))  // the same cases of one kind, the others left out
                continue;
            BreakOptions options;
            options.words = &list;
            options.parameters = parameters;
            if (std::getenv("AS_GROUPS"))  // the letters alone, as before word divisions were read
                options.layout = Layout::Groups;
            const auto t = std::chrono::steady_clock::now();
            const BreakResult r = BreakCipher(cipher, options);
            Tally& tally = general ? gen : kw;
            tally.ms.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() * 1e3);
            const std::string shown = DecryptLaidOut(cipher, r.row);
            const bool solved = shown == plain;
            ++tally.cases;
            tally.solved += solved;
            tally.confident += r.confident;
            tally.confidentWrong += r.confident && !solved;
            tally.divided += r.wordDivided;
            // The plaintext itself judged as an answer would be: a letter the
            // words do not pin down leaves even the right answer unsure.
            const breaker::WordReading truth = breaker::ReadWords(CipherLettersOf(plain), breaker::WordsOf(cipher, std::nullopt), &list,
                                                                  parameters);
            tally.pinned += length >= parameters.wordsTrustedFrom && truth.known >= parameters.confidentKnownWords
                            && truth.everyLetterKnown && truth.lettersPinned;
            if (verbose) {
                // Missed by the search, or preferred by the model: the value of the truth against the answer's.
                const auto value = [&](const Alphabet& a, const std::optional<KeywordForm>& form) {
                    const double g = AnswerValue(cipher, a, std::nullopt, options);
                    return form ? std::max(g, AnswerValue(cipher, a, form, options)) : g;
                };
                const double truth = value(row, general ? RecoverKeyword(row, kKeywordFormMaxLength)
                                                        : std::optional(KeywordForm{keyword, position}));
                const double found = value(r.row, r.keyword);
                std::printf("  %d %s %s/%d -> %s/%d %s%s%s%s known %.2f%s\n    plain %s\n    found %s\n", length,
                            general ? "general" : "keyword", keyword.c_str(), position,
                            r.keyword ? r.keyword->keyword.c_str() : "-", r.keyword ? r.keyword->position : -1,
                            solved ? "solved" : "MISSED", solved ? "" : truth > found ? " (search missed it)" : " (model prefers the answer)",
                            r.confident ? " certain" : "", r.farFromGerman ? " far" : "", r.knownWords, r.everyLetterKnown ? " all" : "", plain.c_str(),
                            shown.c_str());
            }

            // Other languages in groups, under a general alphabet.
            for (const auto& [language, text] : germanOnly ? decltype(grouped){} : grouped) {
                const std::string passage = Passage(text, rng() % (text.size() - 4000), static_cast<std::size_t>(length));
                Alphabet other = kPlainAlphabet;
                std::shuffle(other.begin(), other.end(), rng);
                if (skipForeign)
                    continue;
                const BreakResult g = BreakCipher(EncryptText(PlainLettersOf(passage), other), options);
                Tally& t = foreignGroups[language];
                ++t.cases;
                t.confident += g.confident;
                t.flagged += g.farFromGerman;
                if (verbose)
                    std::printf("  %d %s in groups%s%s words %.2f: %s\n", length, language.c_str(), g.confident ? " certain" : "",
                                g.farFromGerman ? " far" : "", g.wordNats, GroupOfFive(g.letters).substr(0, 60).c_str());
            }

            if (germanOnly)
                continue;
            // The same length of English under a general alphabet.
            const std::string english = Passage(foreign, rng() % (foreign.size() - 4000), static_cast<std::size_t>(length));
            Alphabet shuffled = kPlainAlphabet;
            std::shuffle(shuffled.begin(), shuffled.end(), rng);
            if (skipForeign)
                continue;
            const BreakResult e = BreakCipher(Encrypt(english, shuffled), options);
            ++en.cases;
            en.confident += e.confident;
            en.flagged += e.farFromGerman;
            if (verbose)
                std::printf("  %d english%s%s known %.2f: %s\n", length, e.confident ? " certain" : "",
                            e.farFromGerman ? " far" : "", e.knownWords, ShownPlaintext(Encrypt(english, shuffled), e).c_str());
        }
        const auto pct = [](int a, int b) { return b ? 100.0 * a / b : 0.0; };
        // Wrong answers called certain as a count: one in 200 is no 0 %.
        std::printf("%6d | %5.0f%% %5.0f%% (%3d) word-divided %3.0f%% | %5.0f%% %5.0f%% (%3d) word-divided %3.0f%% | %5.0f%% %5.0f%%       | %6.1f / %6.1f"
                    " | %3.0f%% / %3.0f%%\n",
                    length, pct(kw.solved, kw.cases), pct(kw.confident, kw.cases), kw.confidentWrong,
                    pct(kw.divided, kw.cases), pct(gen.solved, gen.cases), pct(gen.confident, gen.cases),
                    gen.confidentWrong, pct(gen.divided, gen.cases), pct(en.confident, en.cases),
                    pct(en.flagged, en.cases), median(kw.ms), median(gen.ms), pct(kw.pinned, kw.cases), pct(gen.pinned, gen.cases));
        for (const auto& [language, t] : foreignGroups)
            std::printf("       %s in groups: certain %.0f%%, flagged %.0f%%\n", language.c_str(), pct(t.confident, t.cases),
                        pct(t.flagged, t.cases));
        std::fflush(stdout);
    }
    return 0;
}
