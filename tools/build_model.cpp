// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the German quadgram model from UTF-8 text on standard input (one
// paragraph a line), normalised like the plaintext pane.
//   build_model QUADGRAMS.bin LEVELS.txt LEXICON.bin [PAIRS.bin WORDLETTERS.bin [FIVEGRAMS.bin [CLASSES.bin]]] < text
// QUADGRAMS.bin: 26^4 bytes, byte q of quadgram abcd encodes its natural log
// probability as kModelFloor + q * kModelStep (see analysis/LanguageModel.h).
// LEXICON.bin: every word form met at least twice, in alphabetical order,
// each as: letters shared with the previous word, number of new letters, the
// new letters, and its cost -log p / kModelStep as a byte. The breaker reads
// it both as the word model of texts in groups and as the lexicon of
// word-divided texts.
// WORDLETTERS.bin: 27^4 bytes, the letters of a word with its ends: byte q
// of abcd (symbols 0 to 25 letters, 26 a word's start or end) encodes
// log p(d | abc) as kNextLetterFloor + q * kModelStep.
// FIVEGRAMS.bin: 26^5 bytes, byte q of abcde encodes log p(e | abcd) as
// kNextLetterFloor + q * kModelStep.
// CLASSES.bin: the lexicon words' classes and the classes' lifts (WordClasses.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "WordClasses.h"
#include "analysis/LanguageModel.h"
#include "cipher/Encoding.h"
#include "cipher/Normalize.h"



// Word forms kept in the lexicon: those met this often. Read as the word
// model of texts in groups, these 89 004 forms solved more general alphabets
// than the 30 000 most frequent words (bench_general, 100 texts a length, at
// 30/40/60/80 letters 27/55/64/81 -> 33/56/67/82 %) and as many as the
// 100 000 most frequent (whose last 11 000, met once, are cut alphabetically)
// or 200 000.
constexpr std::uint64_t kLexiconMinCount = 2;
// Passes of the word classes' exchange algorithm: after ten, under 3 % of
// the words still move.
constexpr int kWordClassPasses = 10;
// The next-letter table's share in the five-letter table.
constexpr double kFiveNextLetterShare = 0.05;

// A word the model can hold: two letters at least, and its length in a byte.
bool Holdable(const std::string& word) { return word.size() >= 2 && word.size() <= 255; }

// The holdable words met at least `minCount` times, in
// alphabetical order, each as: letters shared with the word before, number
// of new letters, the new letters, and its cost -log p / kModelStep as a byte.
std::string frontCoded(const std::unordered_map<std::string, std::uint64_t>& wordCounts, std::uint64_t minCount,
                       std::uint64_t tokens)
{
    std::map<std::string, std::uint64_t> kept;
    for (const auto& [w, n] : wordCounts)
        if (Holdable(w) && n >= minCount)
            kept.emplace(w, n);
    std::string words, previous;
    for (const auto& [w, n] : kept) {
        std::size_t shared = 0;
        while (shared < previous.size() && shared < w.size() && shared < 255 && previous[shared] == w[shared])
            ++shared;
        const double cost = std::round(-std::log(static_cast<double>(n) / static_cast<double>(tokens)) / valtrin::kModelStep);
        words.push_back(static_cast<char>(shared));
        words.push_back(static_cast<char>(w.size() - shared));
        words.append(w, shared);
        words.push_back(static_cast<char>(std::clamp(cost, 0.0, 255.0)));
        previous = w;
    }
    return words;
}

// Pairs of lexicon words met at least kPairMinCount times one after the
// other, by their numbers in the lexicon (its alphabetical order), rising:
// per pair the first number less the one before as a varint, the second
// (less the one before when the first is the same) as a varint, and the cost
// of the second after the first, -log p(second | first) / kModelStep, as a byte.
constexpr std::uint64_t kPairMinCount = 2;

void putVarint(std::string& out, std::uint64_t v)
{
    for (; v >= 0x80; v >>= 7)
        out.push_back(static_cast<char>(0x80 | (v & 0x7F)));
    out.push_back(static_cast<char>(v));
}

// The words in the order met as lexicon numbers (its alphabetical order),
// -1 for a word the lexicon lacks and between paragraphs; and each
// number's count.
struct Numbered {
    std::vector<std::int32_t> sequence;
    std::vector<std::uint64_t> countOf;
};

Numbered numbered(const std::vector<const std::string*>& sequence,
                  const std::unordered_map<std::string, std::uint64_t>& counts)
{
    std::map<std::string, std::int32_t> lexicon;  // word -> its number
    for (const auto& [w, n] : counts)
        if (n >= kLexiconMinCount && Holdable(w))
            lexicon.emplace(w, 0);
    Numbered out;
    for (auto& [w, n] : lexicon) {
        n = static_cast<std::int32_t>(out.countOf.size());
        out.countOf.push_back(counts.at(w));
    }
    std::unordered_map<const std::string*, std::int32_t> numberOf;
    for (const std::string* w : sequence) {
        std::int32_t number = -1;
        if (w) {
            auto known = numberOf.find(w);
            if (known == numberOf.end()) {
                const auto found = lexicon.find(*w);
                known = numberOf.emplace(w, found == lexicon.end() ? -1 : found->second).first;
            }
            number = known->second;
        }
        out.sequence.push_back(number);
    }
    return out;
}

std::string wordPairs(const Numbered& words)
{
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> pairs;
    for (std::size_t i = 0; i + 1 < words.sequence.size(); ++i)
        if (words.sequence[i] >= 0 && words.sequence[i + 1] >= 0)
            ++pairs[{words.sequence[i], words.sequence[i + 1]}];
    const std::vector<std::uint64_t>& countOf = words.countOf;
    std::string out;
    std::uint64_t previousFirst = 0, previousSecond = 0, kept = 0;
    for (const auto& [pair, n] : pairs) {
        if (n < kPairMinCount)
            continue;
        const auto& [first, second] = pair;
        putVarint(out, first - previousFirst);
        putVarint(out, first == previousFirst ? second - previousSecond : second);
        previousFirst = first;
        previousSecond = second;
        const double cost = std::round(-std::log(static_cast<double>(n) / static_cast<double>(countOf[first])) / valtrin::kModelStep);
        out.push_back(static_cast<char>(std::clamp(cost, 0.0, 255.0)));
        ++kept;
    }
    std::fprintf(stderr, "%llu Wortpaare behalten\n", static_cast<unsigned long long>(kept));
    return out;
}

// Next-symbol probabilities from the counts of the longest n-grams (symbols
// 0 to `symbols` - 1, the last one the symbol that follows): Witten-Bell
// smoothing down to single symbols.
std::vector<double> nextSymbols(std::vector<double> counts, std::size_t symbols)
{
    // Counts of the shorter n-grams (the first symbols summed out).
    const auto shorter = [symbols](const std::vector<double>& longer) {
        std::vector<double> out(longer.size() / symbols);
        for (std::size_t i = 0; i < longer.size(); ++i)
            out[i % out.size()] += longer[i];
        return out;
    };
    std::vector<std::vector<double>> orders{std::move(counts)};  // longest first
    while (orders.back().size() > symbols)
        orders.push_back(shorter(orders.back()));
    // p(d | context) with the context's count and its number of distinct followers.
    const auto smoothed = [symbols](const std::vector<double>& c, const std::vector<double>& lower) {
        std::vector<double> p(c.size());
        for (std::size_t ctx = 0; ctx < c.size() / symbols; ++ctx) {
            double total = 0, kinds = 0;
            for (std::size_t d = 0; d < symbols; ++d) {
                total += c[ctx * symbols + d];
                kinds += c[ctx * symbols + d] > 0;
            }
            for (std::size_t d = 0; d < symbols; ++d) {
                const double below = lower[(ctx * symbols + d) % lower.size()];
                p[ctx * symbols + d] = total > 0 ? (c[ctx * symbols + d] + kinds * below) / (total + kinds) : below;
            }
        }
        return p;
    };
    const std::vector<double>& c1 = orders.back();
    double all = 0;
    for (double x : c1)
        all += x;
    std::vector<double> p(symbols);
    for (std::size_t d = 0; d < symbols; ++d)
        p[d] = (c1[d] + 1) / (all + static_cast<double>(symbols));
    for (std::size_t k = orders.size() - 1; k-- > 0;) {
        p = smoothed(orders[k], p);
        orders.pop_back();
    }
    return p;
}

// Each probability as a byte: log p as kNextLetterFloor + q * kModelStep.
std::vector<unsigned char> nextBytes(const std::vector<double>& p)
{
    std::vector<unsigned char> out(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        out[i] = static_cast<unsigned char>(std::clamp(std::round((std::log(p[i]) - valtrin::kNextLetterFloor) / valtrin::kModelStep), 0.0, 255.0));
    return out;
}

// Each word alone, with its ends: "___" before its first letter, "_" after
// its last. Witten-Bell smoothing down to single symbols, so that an unseen
// ending (WW at a word's end) costs what its shorter contexts say.
constexpr int kSymbols = valtrin::kWordSymbols;
constexpr int kEdge = kSymbols - 1;

std::vector<unsigned char> wordLetters(const std::unordered_map<std::string, std::uint64_t>& counts)
{
    std::vector<double> c4(kSymbols * kSymbols * kSymbols * kSymbols);
    for (const auto& [w, n] : counts) {
        int a = kEdge, b = kEdge, c = kEdge;
        for (std::size_t i = 0; i <= w.size(); ++i) {
            const int d = i < w.size() ? w[i] - 'A' : kEdge;
            c4[((a * kSymbols + b) * kSymbols + c) * kSymbols + d] += static_cast<double>(n);
            a = b;
            b = c;
            c = d;
        }
    }
    return nextBytes(nextSymbols(std::move(c4), kSymbols));
}

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6 && argc != 7 && argc != 8) {
        std::cerr << "Aufruf: build_model QUADGRAMME.bin STUFEN.txt LEXIKON.bin [PAARE.bin WORTBUCHSTABEN.bin [FUENFGRAMME.bin [WORTKLASSEN.bin]]] < text\n";
        return 2;
    }
    std::unordered_map<std::string, std::uint64_t> wordCounts;
    std::vector<const std::string*> sequence;  // the words in order, null between paragraphs
    std::uint64_t tokens = 0;
    std::vector<std::uint64_t> c4(26 * 26 * 26 * 26), c3(26 * 26 * 26), c2(26 * 26);
    std::uint64_t n4 = 0, n3 = 0, n2 = 0, letters = 0;
    const bool fives = argc >= 7;
    std::vector<std::uint32_t> c5(fives ? std::size_t{26} * 26 * 26 * 26 * 26 : 0);
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string ansi = valtrin::Utf8ToAnsi(line);
        const std::string t = valtrin::PlainLettersOf(ansi);
        // Words: runs of characters that stand for letters; digits part words.
        std::string word, out;
        const auto endWord = [&] {
            if (!word.empty()) {
                const auto counted = wordCounts.try_emplace(word, 0).first;
                ++counted->second;
                sequence.push_back(&counted->first);
                ++tokens;
                word.clear();
            }
        };
        for (char c : ansi) {
            out.clear();
            if (c < '0' || c > '9')
                valtrin::AppendPlainLetters(c, out);
            if (out.empty())
                endWord();
            else
                word += out;
        }
        endWord();
        sequence.push_back(nullptr);
        letters += t.size();
        for (std::size_t i = 0; i < t.size(); ++i) {
            const int a = t[i] - 'A';
            if (i + 1 < t.size()) {
                ++c2[a * 26 + (t[i + 1] - 'A')];
                ++n2;
            }
            if (i + 2 < t.size()) {
                ++c3[(a * 26 + (t[i + 1] - 'A')) * 26 + (t[i + 2] - 'A')];
                ++n3;
            }
            if (fives && i + 4 < t.size())
                ++c5[(((a * 26u + (t[i + 1] - 'A')) * 26 + (t[i + 2] - 'A')) * 26 + (t[i + 3] - 'A')) * 26 + (t[i + 4] - 'A')];
            if (i + 3 < t.size()) {
                ++c4[((a * 26 + (t[i + 1] - 'A')) * 26 + (t[i + 2] - 'A')) * 26 + (t[i + 3] - 'A')];
                ++n4;
            }
        }
    }
    // Unseen quadgrams get the probability that their two trigrams suggest
    // (abc followed by d given bc), mixed in with a small weight.
    const double beta = 0.01 * static_cast<double>(n4);
    const auto p3 = [&](int i) { return (c3[i] + 0.5) / (n3 + 0.5 * 26 * 26 * 26); };
    const auto p2 = [&](int i) { return (c2[i] + 0.5) / (n2 + 0.5 * 26 * 26); };
    std::vector<unsigned char> out(c4.size());
    for (int i = 0; i < static_cast<int>(c4.size()); ++i) {
        const int abc = i / 26, bcd = i % (26 * 26 * 26), bc = abc % (26 * 26);
        const double prior = p3(abc) * p3(bcd) / p2(bc);
        const double p = (c4[i] + beta * prior) / (n4 + beta);
        const double q = std::round((std::log(p) - valtrin::kModelFloor) / valtrin::kModelStep);
        out[i] = static_cast<unsigned char>(std::clamp(q, 0.0, 255.0));
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // The mean bytes of the training text under both tables, which the
    // program reads as German's level (see analysis/LanguageModel.h).
    std::vector<std::uint8_t> next(out.size());
    valtrin::DeriveNextLetters(out.data(), next.data());
    double quadSum = 0, nextSum = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        quadSum += static_cast<double>(c4[i]) * out[i];
        nextSum += static_cast<double>(c4[i]) * next[i];
    }

    std::ofstream lexiconFile(argv[3], std::ios::binary);
    lexiconFile << frontCoded(wordCounts, kLexiconMinCount, tokens);
    bool lexiconWritten = static_cast<bool>(lexiconFile);
    if (argc >= 6) {
        const Numbered words = numbered(sequence, wordCounts);
        std::ofstream pairFile(argv[4], std::ios::binary);
        pairFile << wordPairs(words);
        const std::vector<unsigned char> bounded = wordLetters(wordCounts);
        std::ofstream boundedFile(argv[5], std::ios::binary);
        boundedFile.write(reinterpret_cast<const char*>(bounded.data()), static_cast<std::streamsize>(bounded.size()));
        lexiconWritten = lexiconWritten && pairFile && boundedFile;
        if (argc == 8) {
            std::ofstream classFile(argv[7], std::ios::binary);
            classFile << WordClasses(words.sequence, words.countOf.size(), kWordClassPasses);
            lexiconWritten = lexiconWritten && classFile;
        }
    }
    if (fives) {
        // Witten-Bell leaves a letter never seen after a frequent context
        // next to nothing; a share of the next-letter table's probability
        // is mixed in (on the held-out novels 5 % read best among 0, 1, 5
        // and 20 %, and halved the letters costing over 16 nats).
        std::vector<double> p5 = nextSymbols(std::vector<double>(c5.begin(), c5.end()), 26);
        const double share = kFiveNextLetterShare;
        for (std::size_t i = 0; i < p5.size(); ++i)
            p5[i] = (1 - share) * p5[i] + share * std::exp(valtrin::kNextLetterFloor + next[i % next.size()] * valtrin::kModelStep);
        const std::vector<unsigned char> five = nextBytes(p5);
        std::ofstream fiveFile(argv[6], std::ios::binary);
        fiveFile.write(reinterpret_cast<const char*>(five.data()), static_cast<std::streamsize>(five.size()));
        lexiconWritten = lexiconWritten && fiveFile;
    }
    std::fprintf(stderr, "%llu Buchstaben, %llu Quadgramme\n", static_cast<unsigned long long>(letters),
                 static_cast<unsigned long long>(n4));
    char levels[160];
    std::snprintf(levels, sizeof levels, "quadgram_mean %.1f\nnext_letter_mean %.1f\n", quadSum / static_cast<double>(n4),
                  nextSum / static_cast<double>(n4));
    std::ofstream levelFile(argv[2]);
    levelFile << levels;
    std::fprintf(stderr, "Mittelwerte:\n%s", levels);
    const auto distinct = std::count_if(wordCounts.begin(), wordCounts.end(),
                                        [](const auto& word) { return Holdable(word.first); });
    std::fprintf(stderr, "%llu Woerter, %td verschiedene\n", static_cast<unsigned long long>(tokens), distinct);
    return file && levelFile && lexiconWritten ? 0 : 1;
}
