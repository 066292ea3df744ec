// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// German letter quadgram statistics and frequent words, built from
// public-domain novels by tools/build_model and embedded in the program.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace valtrin {

// Byte q of a quadgram stands for the natural log probability kModelFloor + q * kModelStep.
inline constexpr double kModelFloor = -25.0;
inline constexpr double kModelStep = 21.0 / 255.0;
inline constexpr int kQuadgrams = 26 * 26 * 26 * 26;

// Byte q of a next-letter entry stands for kNextLetterFloor + q * kModelStep.
inline constexpr double kNextLetterFloor = -21.0;

// Mean quadgram and next-letter bytes of German prose (the training novels):
// its score per letter under either table. tools/build_model writes them
// beside the tables (data/de_levels.txt), and the build reads them from there.
extern const double kGermanMeanUnits;
extern const double kGermanNextMeanUnits;

// The score per letter that lies the given number of nats per letter below
// German prose, under the quadgram and the next-letter table.
inline double GermanLevel(double natsBelow) { return kGermanMeanUnits - natsBelow / kModelStep; }
inline double NextLetterLevel(double natsBelow) { return kGermanNextMeanUnits - natsBelow / kModelStep; }

// 26^4 bytes, indexed ((a*26+b)*26+c)*26+d with letters 0 to 25: the log
// probability of the quadgram abcd.
const std::uint8_t* GermanQuadgrams();

// The same index: the log probability of d after abc, derived from the
// quadgrams (at build time).
const std::uint8_t* GermanNextLetters();

// 26^5 bytes, indexed (((a*26+b)*26+c)*26+d)*26+e: log p(e | abcd) as
// kNextLetterFloor + q * kModelStep, counted on the training novels' letters
// running on (tools/build_model). A longer context tells more on short
// texts; German's levels stay set on GermanNextLetters().
const std::uint8_t* GermanFiveGrams();

// A word's letters with its ends: symbols 0 to 25 are letters, kWordEdge a
// word's start or end. 27^4 bytes indexed ((a*27+b)*27+c)*27+d, byte q
// standing for log p(d | abc) = kNextLetterFloor + q * kModelStep, counted on
// each word alone (tools/build_model).
inline constexpr int kWordSymbols = 27;
inline constexpr int kWordEdge = 26;
const std::uint8_t* GermanWordLetters();

// Sum of a word's bytes under GermanWordLetters(): its letters after the
// start, and its end (higher is more German).
inline std::int32_t WordLettersScore(const std::uint8_t* letters, std::size_t n)
{
    const std::uint8_t* table = GermanWordLetters();
    // Each index from the symbols themselves, not from the one before: the
    // lookups do not wait for each other.
    unsigned a = kWordEdge, b = kWordEdge, c = kWordEdge;
    std::int32_t s = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        const unsigned d = i < n ? letters[i] : kWordEdge;
        s += table[((a * kWordSymbols + b) * kWordSymbols + c) * kWordSymbols + d];
        a = b;
        b = c;
        c = d;
    }
    return s;
}

// Each letter's log probability in model units, summed out of the quadgrams.
const std::array<float, 26>& GermanLetterLogs();

// Next-letter bytes from quadgram bytes: log p(d | abc) = log p(abcd) - log of
// the sum over d of p(abcd).
inline void DeriveNextLetters(const std::uint8_t* quadgrams, std::uint8_t* out)
{
    for (int abc = 0; abc < 26 * 26 * 26; ++abc) {
        const std::uint8_t* q = quadgrams + abc * 26;
        double sum = 0;
        for (int d = 0; d < 26; ++d)
            sum += std::exp(kModelFloor + q[d] * kModelStep);
        const double logSum = std::log(sum);
        for (int d = 0; d < 26; ++d) {
            const double logP = kModelFloor + q[d] * kModelStep - logSum;
            out[abc * 26 + d] = static_cast<std::uint8_t>(std::clamp(std::round((logP - kNextLetterFloor) / kModelStep), 0.0, 255.0));
        }
    }
}

// Sum of the quadgram bytes of a text of capitals A to Z (higher is more German).
std::int64_t QuadgramScore(std::string_view letters);

// German words: the best reading of letters 0 to 25 as a run of frequent
// words, each costing -log p / kModelStep, with unknown stretches costing
// unknownCost a letter. The text may start with the end of a word and stop
// inside one (such a part costs as much as all the words it may belong to
// together). Returns minus the total cost; `best` is scratch space.
std::int32_t WordScore(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost,
                       std::vector<std::int32_t>& best);
// The same, where `best` holds what the call before left for letters that
// agree with these before place `from` (and is as long): only what the
// letters from there on change is read again. The same result as WordScore.
std::int32_t WordScoreFrom(const std::uint8_t* letters, std::size_t n, std::size_t from, std::int32_t unknownCost,
                           std::vector<std::int32_t>& best);

// The best reading of WordScore in its pieces, in order: words of the
// model, stretches of letters no known word covers (names, rare words), and
// parts of a word at the text's start or end.
struct WordPiece {
    enum Kind : std::uint8_t { Word, Unknown, Part };
    std::uint32_t start = 0, length = 0;
    Kind kind = Word;
    bool operator==(const WordPiece&) const = default;
};
std::vector<WordPiece> WordPieces(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost);

}  // namespace valtrin
