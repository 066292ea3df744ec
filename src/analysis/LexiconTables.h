// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lexicon as the breaker reads it: the words' trie, each word numbered in
// alphabetical order with its letters and cost, the pairs of words with
// their costs, and each word's class with the lifts of the classes' pairs.
// tools/derive_lexicon derives it at build time from the three lexicon
// files into one file, which is linked in and read where it lies, so
// that no run spends time building it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ModelTables.h"

namespace valtrin {

// The number of word classes; a word's class fits a byte.
inline constexpr int kWordClasses = 256;

struct LexiconTables {
    CostTrie trie;
    std::vector<std::int32_t> numberAt;     // by trie node: the word ending there, or -1
    std::vector<std::uint32_t> wordStarts;  // word i: letters[wordStarts[i]] up to letters[wordStarts[i + 1]]
    std::vector<std::uint8_t> letters;      // 0 to 25
    std::vector<std::int32_t> costs;        // by word
    std::vector<std::uint64_t> pairs;       // first << 32 | second, rising
    std::vector<std::uint8_t> pairCosts;
    std::vector<std::uint8_t> wordClasses;  // by word
    std::vector<std::int8_t> classLifts;    // a * kWordClasses + b: log p(b | a) / p(b) in steps of kModelStep
};

// From the front-coded lexicon, the pair file and the class file (as
// tools/build_model writes them); no classes when the class file is not
// one for this lexicon.
LexiconTables DeriveLexiconTables(const std::uint8_t* lexicon, const std::uint8_t* lexiconEnd, const std::uint8_t* pairs,
                                  const std::uint8_t* pairsEnd, const std::uint8_t* classes, const std::uint8_t* classesEnd);

// The tables as bytes (8-byte parts first, so that a copy starting at a
// multiple of 8 can be read in place).
std::string SaveLexiconTables(const LexiconTables& tables);

// The same parts where the bytes lie; none when the layout is not the one
// SaveLexiconTables writes or the bytes do not start at a multiple of 8.
struct LexiconView {
    TrieView<WordCosts> trie;
    std::span<const std::int32_t> numberAt;
    std::span<const std::uint32_t> wordStarts;
    std::span<const std::uint8_t> letters;
    std::span<const std::int32_t> costs;
    std::span<const std::uint64_t> pairs;
    std::span<const std::uint8_t> pairCosts;
    std::span<const std::uint8_t> wordClasses;
    std::span<const std::int8_t> classLifts;
};
std::optional<LexiconView> ViewLexiconTables(const std::uint8_t* bytes, std::size_t size);

}  // namespace valtrin
