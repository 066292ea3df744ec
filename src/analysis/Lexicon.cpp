// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lexicon.h"

#include <algorithm>

#include "ModelTables.h"

__asm__(".section .rodata\n"
        ".globl valtrin_german_lexicon\n"
        ".hidden valtrin_german_lexicon\n"
        "valtrin_german_lexicon:\n"
        ".incbin \"" VALTRIN_LEXICON_FILE "\"\n"
        ".globl valtrin_german_lexicon_end\n"
        ".hidden valtrin_german_lexicon_end\n"
        "valtrin_german_lexicon_end:\n"
        ".globl valtrin_german_pairs\n"
        ".hidden valtrin_german_pairs\n"
        "valtrin_german_pairs:\n"
        ".incbin \"" VALTRIN_PAIRS_FILE "\"\n"
        ".globl valtrin_german_pairs_end\n"
        ".hidden valtrin_german_pairs_end\n"
        "valtrin_german_pairs_end:\n"
        ".previous\n");
extern "C" const std::uint8_t valtrin_german_lexicon[];
extern "C" const std::uint8_t valtrin_german_lexicon_end[];
extern "C" const std::uint8_t valtrin_german_pairs[];
extern "C" const std::uint8_t valtrin_german_pairs_end[];

namespace valtrin {

namespace {

struct Lexicon {
    CostTrie trie;
    std::vector<std::int32_t> numberAt;  // by trie node: the word ending there, or -1
    std::vector<LexiconWord> words;
    std::vector<std::uint64_t> pairs;    // first << 32 | second, rising
    std::vector<std::uint8_t> pairCosts;
};

// Varints as tools/build_model writes them; false at the end of the bytes.
bool getVarint(const std::uint8_t*& p, const std::uint8_t* end, std::uint64_t& v)
{
    v = 0;
    for (int shift = 0; p < end && shift < 64; shift += 7) {
        const std::uint8_t b = *p++;
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

const Lexicon& Read()
{
    static const Lexicon lexicon = [] {
        Lexicon l;
        l.trie = ReadCostTrie(valtrin_german_lexicon, valtrin_german_lexicon_end);
        l.numberAt.assign(l.trie.nodes.size(), -1);
        std::vector<std::uint8_t> letters;
        // Depth first in letter order: the words in alphabetical order, the
        // order the pairs number them by.
        const auto walk = [&](const auto& self, std::uint32_t node) -> void {
            if (node != 0 && l.trie.nodes[node].facts.cost >= 0) {
                l.numberAt[node] = static_cast<std::int32_t>(l.words.size());
                l.words.push_back({letters, l.trie.nodes[node].facts.cost});
            }
            for (const auto [child, letter] : Children(l.trie, node)) {
                letters.push_back(letter);
                self(self, child);
                letters.pop_back();
            }
        };
        walk(walk, 0);
        const std::uint8_t* p = valtrin_german_pairs;
        std::uint64_t first = 0, second = 0, d1 = 0, d2 = 0;
        while (p < valtrin_german_pairs_end && getVarint(p, valtrin_german_pairs_end, d1)
               && getVarint(p, valtrin_german_pairs_end, d2) && p < valtrin_german_pairs_end) {
            second = d1 == 0 ? second + d2 : d2;  // the same first word: the second counts on
            first += d1;
            if (first >= l.words.size() || second >= l.words.size())
                break;  // a pair of words this lexicon lacks: the files do not belong together
            l.pairs.push_back(first << 32 | second);
            l.pairCosts.push_back(*p++);
        }
        return l;
    }();
    return lexicon;
}

}  // namespace

LexiconEntry LexiconLookup(const std::uint8_t* letters, std::size_t n)
{
    const Lexicon& l = Read();
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < n; ++i)
        if ((node = l.trie.child(node, letters[i])) == 0)
            return {};
    if (n == 0 || l.numberAt[node] < 0)
        return {};
    return {l.numberAt[node], l.trie.nodes[node].facts.cost};
}

std::int32_t PairCost(std::int32_t first, std::int32_t second)
{
    const Lexicon& l = Read();
    if (first < 0 || second < 0)
        return -1;
    const std::uint64_t key = static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint32_t>(second);
    const auto found = std::lower_bound(l.pairs.begin(), l.pairs.end(), key);
    return found != l.pairs.end() && *found == key ? l.pairCosts[static_cast<std::size_t>(found - l.pairs.begin())] : -1;
}

const std::vector<LexiconWord>& LexiconWords() { return Read().words; }

}  // namespace valtrin
