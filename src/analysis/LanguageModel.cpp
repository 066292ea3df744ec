// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageModel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ModelTables.h"

// The model files are linked in as they are.
__asm__(".section .rodata\n"
        ".balign 64\n"
        ".globl valtrin_german_quadgrams\n"
        ".hidden valtrin_german_quadgrams\n"
        "valtrin_german_quadgrams:\n"
        ".incbin \"" VALTRIN_MODEL_FILE "\"\n"
        ".globl valtrin_german_word_letters\n"
        ".hidden valtrin_german_word_letters\n"
        "valtrin_german_word_letters:\n"
        ".incbin \"" VALTRIN_WORD_LETTERS_FILE "\"\n"
        ".globl valtrin_german_fivegrams\n"
        ".hidden valtrin_german_fivegrams\n"
        "valtrin_german_fivegrams:\n"
        ".incbin \"" VALTRIN_FIVEGRAMS_FILE "\"\n"
        ".globl valtrin_german_words\n"
        ".hidden valtrin_german_words\n"
        "valtrin_german_words:\n"
        ".incbin \"" VALTRIN_WORDS_FILE "\"\n"
        ".globl valtrin_german_words_end\n"
        ".hidden valtrin_german_words_end\n"
        "valtrin_german_words_end:\n"
        ".balign 64\n"
        ".globl valtrin_german_derived\n"
        ".hidden valtrin_german_derived\n"
        "valtrin_german_derived:\n"
        ".incbin \"" VALTRIN_DERIVED_FILE "\"\n"
        ".globl valtrin_german_derived_end\n"
        ".hidden valtrin_german_derived_end\n"
        "valtrin_german_derived_end:\n"
        ".previous\n");
extern "C" const std::uint8_t valtrin_german_quadgrams[];
extern "C" const std::uint8_t valtrin_german_word_letters[];
extern "C" const std::uint8_t valtrin_german_fivegrams[];
extern "C" const std::uint8_t valtrin_german_words[];
extern "C" const std::uint8_t valtrin_german_words_end[];
extern "C" const std::uint8_t valtrin_german_derived[];
extern "C" const std::uint8_t valtrin_german_derived_end[];

namespace valtrin {

const double kGermanMeanUnits = VALTRIN_QUADGRAM_MEAN;
const double kGermanNextMeanUnits = VALTRIN_NEXT_LETTER_MEAN;

namespace {

// Word ends at the start of a text are looked for up to this length.
constexpr std::size_t kLongestWordEnd = 24;

// Derived at build time (tools/derive_tables) and read where it lies;
// derived here only if that file were unreadable, which the build rules out.
const ModelView& Tables()
{
    static const ModelView view = [] {
        if (auto v = ViewModelTables(valtrin_german_derived,
                                     static_cast<std::size_t>(valtrin_german_derived_end - valtrin_german_derived)))
            return *v;
        static const ModelTables derived =
            DeriveModelTables(valtrin_german_quadgrams, valtrin_german_words, valtrin_german_words_end);
        return ViewOf(derived);
    }();
    return view;
}

}  // namespace

std::int32_t WordScore(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost,
                       std::vector<std::int32_t>& best)
{
    return WordScoreFrom(letters, n, 0, unknownCost, best);
}

namespace {

constexpr std::int32_t kNoReading = -(1 << 30);  // no reading reaches this place yet

// The steps of a reading as words, each offered as (to, value, from, kind):
// the end of a word at the text's start, a letter of no word, a word, a word
// the text stops inside. value(i) is the best reading of the letters
// before i, settled by the steps offered before it is asked for.
template <typename Value, typename Offer>
inline void ReadingSteps(const std::uint8_t* letters, std::size_t n, std::size_t from, std::size_t firstStart,
                         std::int32_t unknownCost, Value value, Offer offer)
{
    const TrieView<WordCosts>& words = Tables().forward;
    const TrieView<WordCosts>& ends = Tables().backward;
    // A text usually starts inside a word: its first letters may be the end of one.
    for (std::size_t i = from + 1; i < std::min<std::size_t>(n, kLongestWordEnd); ++i) {
        std::uint32_t node = 0;
        std::size_t j = i;
        while (j > 0 && (node = ends.child(node, letters[j - 1])) != 0)
            --j;
        if (j == 0)
            offer(i, -ends.nodes[node].facts.partCost, 0, WordPiece::Part);
    }
    for (std::size_t i = firstStart; i < n; ++i) {
        const std::int32_t here = value(i);
        offer(i + 1, here - unknownCost, i, WordPiece::Unknown);
        std::uint32_t node = 0;
        for (std::size_t j = i; j < n; ++j) {
            node = words.child(node, letters[j]);
            if (node == 0)
                break;
            if (words.nodes[node].facts.cost >= 0)
                offer(j + 1, here - words.nodes[node].facts.cost, i, WordPiece::Word);
            if (j + 1 == n)  // and it may end inside a word
                offer(n, here - words.nodes[node].facts.partCost, i, WordPiece::Part);
        }
    }
}

}  // namespace

// The popcount instruction where the processor has it (this is the breaker's
// innermost loop); a portable version elsewhere (and under the thread
// sanitizer, which cannot run the choosing function before it starts).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("popcnt", "default")))
#endif
std::int32_t WordScoreFrom(const std::uint8_t* letters, std::size_t n, std::size_t from, std::int32_t unknownCost,
                           std::vector<std::int32_t>& best)
{
    if (from == 0 || best.size() != n + 1) {
        from = 0;
        best.assign(n + 1, kNoReading);
        best[0] = 0;
    } else {
        // best[k] reads only the letters before k: up to `from` it stands.
        std::fill(best.begin() + static_cast<long>(from) + 1, best.end(), kNoReading);
    }
    if (n == 0)
        return 0;
    // Words that start before `from` and reach past it are read again; none
    // longer than the trie is deep.
    const std::size_t deepest = Tables().forwardDepth;
    ReadingSteps(
        letters, n, from, from + 1 > deepest ? from + 1 - deepest : 0, unknownCost, [&](std::size_t i) { return best[i]; },
        [&](std::size_t to, std::int32_t value, std::size_t, WordPiece::Kind) { best[to] = std::max(best[to], value); });
    return best[n];
}

std::vector<WordPiece> WordPieces(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost)
{
    // WordScore's reading again, with where each best value came from: only
    // the judgement asks for it, once an answer.
    struct Step {
        std::int32_t value = kNoReading;
        std::uint32_t from = 0;
        WordPiece::Kind kind = WordPiece::Word;
    };
    std::vector<Step> best(n + 1);
    best[0].value = 0;
    ReadingSteps(letters, n, 0, 0, unknownCost, [&](std::size_t i) { return best[i].value; },
                 [&](std::size_t to, std::int32_t value, std::size_t from, WordPiece::Kind kind) {
                     if (value > best[to].value)
                         best[to] = {value, static_cast<std::uint32_t>(from), kind};
                 });
    std::vector<WordPiece> pieces;
    for (std::size_t k = n; k > 0; k = best[k].from) {
        const Step& s = best[k];
        // Letters of no word side by side are one stretch.
        if (s.kind == WordPiece::Unknown && !pieces.empty() && pieces.back().kind == WordPiece::Unknown
            && pieces.back().start == k) {
            pieces.back().start = s.from;
            ++pieces.back().length;
            continue;
        }
        pieces.push_back({s.from, static_cast<std::uint32_t>(k - s.from), s.kind});
    }
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

const std::uint8_t* GermanQuadgrams() { return valtrin_german_quadgrams; }

const std::uint8_t* GermanWordLetters() { return valtrin_german_word_letters; }

const std::uint8_t* GermanFiveGrams() { return valtrin_german_fivegrams; }

const std::uint8_t* GermanNextLetters() { return Tables().nextLetters; }

const std::array<float, 26>& GermanLetterLogs() { return Tables().letterLogs; }

std::int64_t QuadgramScore(std::string_view letters)
{
    const std::uint8_t* q = GermanQuadgrams();
    std::int64_t score = 0;
    for (std::size_t i = 0; i + 3 < letters.size(); ++i)
        score += q[(((letters[i] - 'A') * 26 + (letters[i + 1] - 'A')) * 26 + (letters[i + 2] - 'A')) * 26
                   + (letters[i + 3] - 'A')];
    return score;
}

}  // namespace valtrin
