// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lexicon of word forms for word-divided texts: every form met at least
// twice in the training novels (data/de_lexicon.bin), costed as the word
// model's words are, the pairs of them met at least twice one after the
// other (data/de_pairs.bin), and the classes of words that stand alike
// (data/de_word_classes.bin). The tables derived from both at build time are
// linked in and read where they lie (see LexiconTables.h).
#include <cstdint>
#include <span>
#include <vector>

namespace valtrin {

// A word of the lexicon: its number (the lexicon's alphabetical order) and
// its cost, -log p / kModelStep; both -1 for a word the lexicon lacks.
struct LexiconEntry {
    std::int32_t number = -1;
    std::int32_t cost = -1;
};
LexiconEntry LexiconLookup(const std::uint8_t* letters, std::size_t n);

// A word the lexicon lacks read as a compound: the cheapest run of lexicon
// words of at least partLeast letters, each at its cost plus joinCost, with
// any letters between them at unknownCost; n * unknownCost when none helps.
std::int32_t CompoundCost(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost, std::int32_t joinCost,
                          std::size_t partLeast);

// The cost of the word numbered `second` right after the one numbered
// `first`, -log p(second | first) / kModelStep; -1 for a pair not met twice.
std::int32_t PairCost(std::int32_t first, std::int32_t second);

// How much likelier the word numbered `second` is right after the one
// numbered `first` than anywhere, by their classes: p(its class | the
// first's class) / p(its class); 1 when either is -1.
double ClassLift(std::int32_t first, std::int32_t second);

// A lexicon word's cost right after the word numbered `before` (-1: none,
// and its own cost): the pair's probability, where the pair was met, mixed
// in at pairWeight with the word's own, which its classes scale (ClassLift,
// mixed in at classWeight); in model units, as the entries' costs.
double WordCostAfter(std::int32_t before, const LexiconEntry& entry, double pairWeight, double classWeight);

// Every word of the lexicon, by number: letters 0 to 25 and its cost.
struct LexiconWord {
    std::span<const std::uint8_t> letters;
    std::int32_t cost;
};
const std::vector<LexiconWord>& LexiconWords();

}  // namespace valtrin
