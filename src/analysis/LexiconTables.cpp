// SPDX-License-Identifier: GPL-3.0-or-later
#include "LexiconTables.h"

#include <cstring>

namespace valtrin {

namespace {

// Turns the lexicon, pair and class files into flat tables, writes these as one run of bytes, and
// gives views onto such bytes without copying them. The words are numbered first, in a walk of the
// trie, since the pairs and classes refer to those numbers. Saving and viewing share one layout: a
// change to a part's order, element type or the header must be made in both, and in the expected
// size. Numbers are stored as they lie in memory, in the machine's byte order.
constexpr char kMagic[8] = {'V', 'A', 'L', 'T', 'R', 'L', 'X', '2'};
constexpr std::size_t kClassPairs = std::size_t{kWordClasses} * kWordClasses;
// The mark and four 32-bit counts make 24 bytes, a multiple of 8, so the pairs right after them
// stay aligned.
constexpr std::size_t kHeader = sizeof kMagic + 4 * 4;

// Varints as tools/build_model writes them; false at the end of the bytes.
bool getVarint(const std::uint8_t*& p, const std::uint8_t* end, std::uint64_t& v)
{
    v = 0;
    // Seven bits a byte, lowest first, with the top bit set while more follow: 0x85 0x01 gives 5 +
    // (1 << 7) = 133.
    for (int shift = 0; p < end && shift < 64; shift += 7) {
        const std::uint8_t b = *p++;
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Copies the elements' memory as it is, so T must be a plain number type.
template <class T>
void append(std::string& out, const std::vector<T>& v)
{
    out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

}  // namespace

LexiconTables DeriveLexiconTables(const std::uint8_t* lexicon, const std::uint8_t* lexiconEnd, const std::uint8_t* pairs,
                                  const std::uint8_t* pairsEnd, const std::uint8_t* classes, const std::uint8_t* classesEnd)
{
    LexiconTables l;
    l.trie = ReadCostTrie(lexicon, lexiconEnd);
    l.numberAt.assign(l.trie.nodes.size(), -1);
    l.wordStarts.push_back(0);
    std::vector<std::uint8_t> letters;
    // Depth first in letter order: the words in alphabetical order, the
    // order the pairs number them by.
    const auto walk = [&](const auto& self, std::uint32_t node) -> void {
        // A node's own word is numbered before its children are visited, so a word comes before
        // the longer ones it begins. Nodes of cost -1 are only beginnings and keep the number -1.
        if (node != 0 && l.trie.nodes[node].facts.cost >= 0) {
            l.numberAt[node] = static_cast<std::int32_t>(l.costs.size());
            l.costs.push_back(l.trie.nodes[node].facts.cost);
            l.letters.insert(l.letters.end(), letters.begin(), letters.end());
            // Each word adds its end, which is also the next word's start; with the 0 pushed
            // before the walk there is one entry more than words.
            l.wordStarts.push_back(static_cast<std::uint32_t>(l.letters.size()));
        }
        for (const auto [child, letter] : Children(l.trie, node)) {
            letters.push_back(letter);
            self(self, child);
            letters.pop_back();
        }
    };
    walk(walk, 0);
    const std::uint8_t* p = pairs;
    std::uint64_t first = 0, second = 0, d1 = 0, d2 = 0;
    // Each record is two varints and a cost byte; the last test makes sure that the cost byte is
    // there before it is read below.
    while (p < pairsEnd && getVarint(p, pairsEnd, d1) && getVarint(p, pairsEnd, d2) && p < pairsEnd) {
        // The pairs (5, 7), (5, 12), (8, 3) are stored as 5 7, 0 5, 3 3: a new first word starts
        // the second afresh.
        second = d1 == 0 ? second + d2 : d2;  // the same first word: the second counts on
        first += d1;
        if (first >= l.costs.size() || second >= l.costs.size())
            break;  // a pair of words this lexicon lacks: the files do not belong together
        l.pairs.push_back(first << 32 | second);
        l.pairCosts.push_back(*p++);
    }
    // One class byte for each word, then 65536 lifts. At any other size both tables stay empty,
    // and the bytes saved from them do not pass the size check in ViewLexiconTables.
    if (static_cast<std::size_t>(classesEnd - classes) == l.costs.size() + kClassPairs) {
        l.wordClasses.assign(classes, classes + l.costs.size());
        for (const std::uint8_t* q = classes + l.costs.size(); q < classesEnd; ++q)
            l.classLifts.push_back(static_cast<std::int8_t>(*q));
    }
    return l;
}

std::string SaveLexiconTables(const LexiconTables& t)
{
    std::string out(kMagic, sizeof kMagic);
    for (const std::size_t n : {t.trie.nodes.size(), t.costs.size(), t.letters.size(), t.pairs.size()}) {
        const auto count = static_cast<std::uint32_t>(n);
        out.append(reinterpret_cast<const char*>(&count), 4);
    }
    append(out, t.pairs);
    for (const auto& n : t.trie.nodes) {
        // These four values are read back in place as a CostTrie::Node, so their order must be
        // that of its fields.
        const std::uint32_t node[4] = {n.children, n.first, static_cast<std::uint32_t>(n.facts.cost),
                                       static_cast<std::uint32_t>(n.facts.partCost)};
        out.append(reinterpret_cast<const char*>(node), sizeof node);
    }
    append(out, t.numberAt);
    append(out, t.wordStarts);
    append(out, t.costs);
    append(out, t.letters);
    append(out, t.pairCosts);
    append(out, t.wordClasses);
    append(out, t.classLifts);
    return out;
}

std::optional<LexiconView> ViewLexiconTables(const std::uint8_t* bytes, std::size_t size)
{
    static_assert(sizeof(CostTrie::Node) == 16);
    // The size is tested first, so that the mark and counts are read only where there are bytes
    // for them. The pairs are read in place as 64-bit numbers, hence the multiple of 8.
    if (size < kHeader || std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || reinterpret_cast<std::uintptr_t>(bytes) % 8)
        return std::nullopt;
    std::uint32_t nodes, words, letters, pairs;
    std::memcpy(&nodes, bytes + 8, 4);
    std::memcpy(&words, bytes + 12, 4);
    std::memcpy(&letters, bytes + 16, 4);
    std::memcpy(&pairs, bytes + 20, 4);
    // Summed in 64 bits, so large counts do not wrap. For 1 pair, 6 nodes, 2 words and 5 letters:
    // 24 + 8 + 96 + 24 + 12 + 8 + 5 + 1 + 2 + 65536 = 65716.
    const std::uint64_t expected = kHeader + 8ull * pairs + 16ull * nodes + 4ull * nodes + 4ull * (words + 1ull) + 4ull * words
                                   + letters + pairs + words + kClassPairs;
    if (size != expected)
        return std::nullopt;
    const std::uint8_t* at = bytes + kHeader;
    // The null pointer passed in only names the element type. Each call moves on past its part, so
    // the calls below must stay in the order of saving; parts of wider numbers come before the
    // single bytes, which keeps each aligned.
    const auto take = [&at](auto* type, std::size_t n) {
        using T = std::remove_pointer_t<decltype(type)>;
        const auto* p = reinterpret_cast<const T*>(at);
        at += n * sizeof(T);
        return std::span<const T>(p, n);
    };
    LexiconView v;
    v.pairs = take(static_cast<std::uint64_t*>(nullptr), pairs);
    const auto trieNodes = take(static_cast<CostTrie::Node*>(nullptr), nodes);
    v.trie = {trieNodes.data(), trieNodes.size()};
    v.numberAt = take(static_cast<std::int32_t*>(nullptr), nodes);
    v.wordStarts = take(static_cast<std::uint32_t*>(nullptr), words + 1ull);
    v.costs = take(static_cast<std::int32_t*>(nullptr), words);
    v.letters = take(static_cast<std::uint8_t*>(nullptr), letters);
    v.pairCosts = take(static_cast<std::uint8_t*>(nullptr), pairs);
    v.wordClasses = take(static_cast<std::uint8_t*>(nullptr), words);
    v.classLifts = take(static_cast<std::int8_t*>(nullptr), kClassPairs);
    // The last entry is the end of the last word, and so must equal the number of letters.
    if (v.wordStarts.back() != letters)
        return std::nullopt;
    return v;
}

}  // namespace valtrin
