// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "LanguageModel.h"

namespace valtrin {

namespace {

// Builds the next-letter table, the letter logs and two word tries from the model files, writes
// them as bytes, and reads them back as a view or as a copy. LoadModelTables goes through
// ViewModelTables, so both accept the same bytes. The passes over a trie rely on children having
// higher indices than their parent: costs are summed from the last node to the first, depths are
// handed down from first to last. ViewModelTables checks that order before Depth uses it.
constexpr char kMagic[8] = {'V', 'A', 'L', 'T', 'D', 'E', 'R', '1'};

using Words = std::vector<std::pair<std::string, int>>;  // letters and cost, sorted by letters

// The front-coded word file: per word the letters shared with the one
// before, the letters added, and its cost.
Words ReadWords(const std::uint8_t* p, const std::uint8_t* end)
{
    Words words;
    std::string word;
    while (p + 2 <= end) {
        const std::size_t shared = p[0], added = p[1];
        // A record that reaches past the end or shares more letters than there are ends the
        // reading; the words read so far are kept.
        if (shared > word.size() || p + 3 + added > end)
            break;
        // A record is the two counts, the added letters and a cost byte, 3 + added in all. After
        // HAUS, the record 3, 1, T, 40 gives HAUT at cost 40.
        word.resize(shared);
        word.append(reinterpret_cast<const char*>(p + 2), added);
        // A word with other characters is left out of the list but stays in word, because the next
        // record counts its shared letters from it.
        if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            words.emplace_back(word, p[2 + added]);
        p += 3 + added;
    }
    return words;
}

CostTrie costTrie(const Words& words)
{
    CostTrie trie(
        words.size(), [&](std::size_t i) -> std::string_view { return words[i].first; },
        [&](CostTrie::Node& node, std::size_t i) { node.facts.cost = words[i].second; });
    // Probability of all words through a node, children first.
    std::vector<double> p(trie.nodes.size());
    // Going backwards, each child's sum is complete before its parent adds it.
    for (std::size_t k = trie.nodes.size(); k-- > 0;) {
        auto& node = trie.nodes[k];
        if (node.facts.cost >= 0)
            p[k] += std::exp(-node.facts.cost * kModelStep);
        for (const auto [child, letter] : Children(trie, static_cast<std::uint32_t>(k)))
            p[k] += p[child];
        // The sum is turned back into a cost: two words of cost c below a node give c - ln 2 /
        // kModelStep, rounded, so a shared beginning is cheaper than either word alone. A sum of 0
        // has no logarithm and gets 0.
        node.facts.partCost = p[k] > 0 ? static_cast<std::int32_t>(std::lround(-std::log(p[k]) / kModelStep)) : 0;
    }
    return trie;
}

Words reversed(Words words)
{
    for (auto& w : words)
        std::reverse(w.first.begin(), w.first.end());
    // Turning the words round breaks their order, and a Words list is kept sorted by letters.
    std::sort(words.begin(), words.end());
    return words;
}

// The most letters a walk down the trie takes: children stand after their
// parent, so one pass gives every node its depth.
std::size_t Depth(const TrieView<WordCosts>& trie)
{
    std::vector<std::uint8_t> depth(trie.size);
    std::size_t deepest = 0;
    for (std::size_t i = 0; i < trie.size; ++i) {
        // The children of a node lie side by side from first on, one for each bit set in its mask.
        const std::uint32_t first = trie.nodes[i].first, end = first + CountBits(trie.nodes[i].children);
        // Held at 255, the largest depth a byte can store.
        const auto below = static_cast<std::uint8_t>(std::min(depth[i] + 1, 255));
        for (std::uint32_t c = first; c < end; ++c)
            depth[c] = below;
        deepest = std::max<std::size_t>(deepest, depth[i]);
    }
    return deepest;
}

template <class T>
void put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

CostTrie ReadCostTrie(const std::uint8_t* words, const std::uint8_t* wordsEnd)
{
    // Only the words' own costs: no reader of such a trie asks for partCost.
    const Words read = ReadWords(words, wordsEnd);
    return CostTrie(
        read.size(), [&](std::size_t i) -> std::string_view { return read[i].first; },
        [&](CostTrie::Node& node, std::size_t i) { node.facts.cost = read[i].second; });
}

ModelTables DeriveModelTables(const std::uint8_t* quadgrams, const std::uint8_t* words, const std::uint8_t* wordsEnd)
{
    ModelTables t;
    t.nextLetters.resize(kQuadgrams);
    DeriveNextLetters(quadgrams, t.nextLetters.data());
    std::array<double, 26> p{};
    // The first letter is the leading base-26 digit of the index: 17576 divided by 26^3 is 1, the
    // second letter. Each byte is turned back into a probability, so that the sum runs over all
    // quadgrams beginning with that letter.
    for (int i = 0; i < kQuadgrams; ++i)
        p[i / (26 * 26 * 26)] += std::exp(kModelFloor + quadgrams[i] * kModelStep);
    double total = 0;
    for (double x : p)
        total += x;
    // Dividing by the total makes the 26 shares add up to 1 before the logarithm is taken.
    for (int a = 0; a < 26; ++a)
        t.letterLogs[a] = static_cast<float>(std::log(p[a] / total) / kModelStep);
    Words list = ReadWords(words, wordsEnd);
    // The forward trie has to be built first, as the next line moves the list away.
    t.forward = costTrie(list);
    t.backward = costTrie(reversed(std::move(list)));
    return t;
}

std::string SaveModelTables(const ModelTables& t)
{
    // The order of the parts is fixed: mark, next letters, letter logs, the two node counts, then
    // the forward nodes and the backward nodes. ViewModelTables finds each part by its offset
    // alone.
    std::string out(kMagic, sizeof kMagic);
    out.append(reinterpret_cast<const char*>(t.nextLetters.data()), t.nextLetters.size());
    put(out, t.letterLogs);
    put(out, static_cast<std::uint32_t>(t.forward.nodes.size()));
    put(out, static_cast<std::uint32_t>(t.backward.nodes.size()));
    for (const CostTrie* trie : {&t.forward, &t.backward})
        for (const auto& n : trie->nodes) {
            put(out, n.children);
            put(out, n.first);
            put(out, n.facts.cost);
            put(out, n.facts.partCost);
        }
    return out;
}

std::optional<ModelView> ViewModelTables(const std::uint8_t* bytes, std::size_t size)
{
    static_assert(sizeof(CostTrie::Node) == 16);
    // With 26^4 quadgrams this is 8 + 456976 + 104 + 8 = 457096, a multiple of 8, so the nodes
    // after it are aligned whenever the bytes are.
    const std::size_t head = sizeof kMagic + kQuadgrams + sizeof(ModelView::letterLogs) + 8;
    if (size < head || std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || reinterpret_cast<std::uintptr_t>(bytes) % 8)
        return std::nullopt;
    ModelView v;
    v.nextLetters = bytes + sizeof kMagic;
    // The letter logs are copied into the view; the next letters and the nodes stay pointers into
    // the bytes, which must therefore outlive it.
    std::memcpy(v.letterLogs.data(), v.nextLetters + kQuadgrams, sizeof v.letterLogs);
    std::uint32_t counts[2];
    std::memcpy(counts, v.nextLetters + kQuadgrams + sizeof v.letterLogs, sizeof counts);
    // The counts are added in 64 bits, where their sum cannot wrap.
    if (size != head + 16 * (std::uint64_t{counts[0]} + counts[1]))
        return std::nullopt;
    const auto* nodes = reinterpret_cast<const CostTrie::Node*>(bytes + head);
    v.forward = {nodes, counts[0]};
    v.backward = {nodes + counts[0], counts[1]};
    for (const TrieView<WordCosts>* trie : {&v.forward, &v.backward}) {
        // Children stand after their parent and inside the trie.
        for (std::uint32_t i = 0; i < trie->size; ++i) {
            const auto& n = trie->nodes[i];
            const auto children = static_cast<std::uint64_t>(CountBits(n.children));
            // A mask bit above 25 would stand for no letter. A first child at or before its parent
            // could lead a walk round in a circle, and one past the end would leave the array.
            if ((n.children >> 26) != 0 || (children > 0 && (n.first <= i || n.first + children > trie->size)))
                return std::nullopt;
        }
    }
    // Only now, since Depth writes to the index of every child without a test of its own.
    v.forwardDepth = Depth(v.forward);
    return v;
}

ModelView ViewOf(const ModelTables& t)
{
    // The layout is not checked here, so the tries must already keep children after their parents.
    ModelView v;
    v.nextLetters = t.nextLetters.data();
    v.letterLogs = t.letterLogs;
    v.forward = {t.forward.nodes.data(), t.forward.nodes.size()};
    v.backward = {t.backward.nodes.data(), t.backward.nodes.size()};
    v.forwardDepth = Depth(v.forward);
    return v;
}

ModelTables LoadModelTables(const std::uint8_t* bytes, std::size_t size)
{
    const std::optional<ModelView> v = ViewModelTables(bytes, size);
    if (!v)
        return {};
    ModelTables t;
    t.nextLetters.assign(v->nextLetters, v->nextLetters + kQuadgrams);
    t.letterLogs = v->letterLogs;
    t.forward.nodes.assign(v->forward.nodes, v->forward.nodes + v->forward.size);
    t.backward.nodes.assign(v->backward.nodes, v->backward.nodes + v->backward.size);
    return t;
}

}  // namespace valtrin
