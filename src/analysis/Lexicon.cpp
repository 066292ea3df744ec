// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lexicon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "LanguageModel.h"
#include "LexiconTables.h"

// Derived at build time from the lexicon files (tools/derive_lexicon), and
// read where it lies.
__asm__(".section .rodata\n"
        ".balign 8\n"
        ".globl valtrin_german_lexicon\n"
        ".hidden valtrin_german_lexicon\n"
        "valtrin_german_lexicon:\n"
        ".incbin \"" VALTRIN_LEXICON_TABLES_FILE "\"\n"
        ".globl valtrin_german_lexicon_end\n"
        ".hidden valtrin_german_lexicon_end\n"
        "valtrin_german_lexicon_end:\n"
        ".previous\n");
// The assembly above defines both names, so they need C linkage to match its labels. The second
// marks the byte after the table: its address minus the first's gives the size.
extern "C" const std::uint8_t valtrin_german_lexicon[];
extern "C" const std::uint8_t valtrin_german_lexicon_end[];

namespace valtrin {

namespace {

// The view and each word's letters point into the linked-in bytes, which last as long as the
// program. Only the vector of words itself is built at run time.
struct Lexicon {
    LexiconView view;
    std::vector<LexiconWord> words;
};

const Lexicon& Read()
{
    // Built on the first call and shared by all later ones; the language makes this initialisation
    // happen once even when threads race for it.
    static const Lexicon lexicon = [] {
        const auto view = ViewLexiconTables(valtrin_german_lexicon,
                                            static_cast<std::size_t>(valtrin_german_lexicon_end - valtrin_german_lexicon));
        if (!view)
            std::abort();  // the build made the file for this program; anything else is a broken build
        Lexicon l{*view, {}};
        l.words.reserve(view->costs.size());
        // wordStarts has one entry more than there are words, so i + 1 is valid for the last word
        // too. With starts 0, 3, 7, word 1 has the four letters at 3 to 6.
        for (std::size_t i = 0; i < view->costs.size(); ++i)
            l.words.push_back({view->letters.subspan(view->wordStarts[i], view->wordStarts[i + 1] - view->wordStarts[i]),
                               view->costs[i]});
        return l;
    }();
    return lexicon;
}

}  // namespace

LexiconEntry LexiconLookup(const std::uint8_t* letters, std::size_t n)
{
    const LexiconView& l = Read().view;
    std::uint32_t node = 0;
    // Node 0 is the root and no node's child, so 0 can mean that no word goes on with this letter.
    for (std::size_t i = 0; i < n; ++i)
        if ((node = l.trie.child(node, letters[i])) == 0)
            return {};
    // A path that exists may be only the beginning of longer words; such a node has the number -1.
    if (n == 0 || l.numberAt[node] < 0)
        return {};
    return {l.numberAt[node], l.trie.nodes[node].facts.cost};
}

std::int32_t CompoundCost(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost, std::int32_t joinCost,
                          std::size_t partLeast)
{
    const LexiconView& l = Read().view;
    constexpr std::size_t kLongest = 64;
    if (n > kLongest)
        return static_cast<std::int32_t>(n) * unknownCost;
    std::array<std::int32_t, kLongest + 1> best;
    // best[k] is the lowest cost of the first k letters. The step to an unknown letter gives each
    // place a finite cost before it is read as best[i], so nothing is added to the maximum.
    best.fill(std::numeric_limits<std::int32_t>::max());
    best[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        best[i + 1] = std::min(best[i + 1], best[i] + unknownCost);
        std::uint32_t node = 0;
        for (std::size_t j = i; j < n; ++j) {
            if ((node = l.trie.child(node, letters[j])) == 0)
                break;
            // With unknownCost 20 and joinCost 5, a four-letter word of cost 50 at the start of
            // seven letters sets best[4] to 55 instead of 80; three unknown letters after it make
            // 115.
            if (j + 1 - i >= partLeast && l.numberAt[node] >= 0)
                best[j + 1] = std::min(best[j + 1], best[i] + l.trie.nodes[node].facts.cost + joinCost);
        }
    }
    return best[n];
}

std::int32_t PairCost(std::int32_t first, std::int32_t second)
{
    const LexiconView& l = Read().view;
    if (first < 0 || second < 0)
        return -1;
    // The first word in the high half gives the pairs' own sort order, which the binary search
    // relies on.
    const std::uint64_t key = static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint32_t>(second);
    const auto found = std::lower_bound(l.pairs.begin(), l.pairs.end(), key);
    return found != l.pairs.end() && *found == key ? l.pairCosts[static_cast<std::size_t>(found - l.pairs.begin())] : -1;
}

double ClassLift(std::int32_t first, std::int32_t second)
{
    static const std::array<double, 256> lifts = [] {
        std::array<double, 256> out;
        // The 256 possible signed bytes, shifted by 128 to index from 0. A stored 0 gives a factor
        // of 1, a stored 10 about 2.28.
        for (int q = -128; q < 128; ++q)
            out[static_cast<std::size_t>(q + 128)] = std::exp(q * kModelStep);
        return out;
    }();
    const LexiconView& l = Read().view;
    if (first < 0 || second < 0)
        return 1;
    const std::size_t pair = std::size_t{l.wordClasses[static_cast<std::size_t>(first)]} * kWordClasses
                             + l.wordClasses[static_cast<std::size_t>(second)];
    return lifts[static_cast<std::size_t>(l.classLifts[pair] + 128)];
}

double WordCostAfter(std::int32_t before, const LexiconEntry& entry, double pairWeight, double classWeight)
{
    if (before < 0)
        return entry.cost;
    const std::int32_t pair = PairCost(before, entry.number);
    // At classWeight 0 this factor is 1, and at 1 it is the full lift.
    const double classes = 1 - classWeight + classWeight * ClassLift(before, entry.number);
    const double alone = (1 - pairWeight) * std::exp(-entry.cost * kModelStep) * classes;
    const double after = pair < 0 ? 0 : pairWeight * std::exp(-pair * kModelStep);
    // Probabilities are mixed, not costs. With weights 0.5 for the pair and 0 for the classes, a
    // word of cost 100 and a pair of cost 60 give about 68; if the pair was not met, the word
    // costs about 108.4.
    return -std::log(alone + after) / kModelStep;
}

const std::vector<LexiconWord>& LexiconWords() { return Read().words; }

}  // namespace valtrin
