// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables the program derives from the German model files: the next-letter
// table, the letters' own log probabilities and the word model's tries.
// tools/derive_tables writes them at build time into one file, which is
// linked in beside the model, so that no run spends time on them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WordTrie.h"

namespace valtrin {

// What the word model knows at a node of its tries.
struct WordCosts {
    std::int32_t cost = -1;     // the word's cost when a word ends here
    std::int32_t partCost = 0;  // cost of all words through this node together
    bool operator==(const WordCosts&) const = default;
};
using CostTrie = WordTrie<WordCosts>;

struct ModelTables {
    std::vector<std::uint8_t> nextLetters;  // 26^4: log p(d | abc) in model units
    std::array<float, 26> letterLogs{};     // log p(letter) in model units
    CostTrie forward;                       // the words
    CostTrie backward;                      // the words spelt backwards, for word ends
};

// From the quadgram table (26^4 bytes) and the front-coded word file.
ModelTables DeriveModelTables(const std::uint8_t* quadgrams, const std::uint8_t* words, const std::uint8_t* wordsEnd);

// A front-coded word file (as tools/build_model writes it) as a trie of word
// costs; partCost is left 0.
CostTrie ReadCostTrie(const std::uint8_t* words, const std::uint8_t* wordsEnd);

// The tables as bytes, and back; reading checks the layout and gives empty
// tables for anything else.
std::string SaveModelTables(const ModelTables& tables);
ModelTables LoadModelTables(const std::uint8_t* bytes, std::size_t size);

// The same tables where the bytes lie, after the same checks: the linked-in
// file is read in place, as copying its tries cost more at every start than
// many a short search. None when the bytes do not start at a multiple of 8.
struct ModelView {
    const std::uint8_t* nextLetters = nullptr;
    std::array<float, 26> letterLogs{};
    TrieView<WordCosts> forward;
    TrieView<WordCosts> backward;
    std::size_t forwardDepth = 0;  // the most letters a walk down `forward` takes
};
std::optional<ModelView> ViewModelTables(const std::uint8_t* bytes, std::size_t size);
// A view of tables held in memory, which must outlive it.
ModelView ViewOf(const ModelTables& tables);

}  // namespace valtrin
