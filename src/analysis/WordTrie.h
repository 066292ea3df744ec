// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Words of capitals A to Z as a trie, laid out breadth first: the children of
// a node stand side by side in letter order and are found through one bit per
// letter. The word model and the keyword list each keep their own facts in a
// node (a word's cost; whether a keyword ends there and which letters follow).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace valtrin {

template <typename Facts>
struct WordTrie {
    struct Node {
        std::uint32_t children = 0;  // bit c: a child for letter c
        std::uint32_t first = 0;     // index of the child with the lowest letter
        Facts facts{};
        bool operator==(const Node&) const = default;
    };
    std::vector<Node> nodes;

    WordTrie() = default;
    // `count` words in rising order, word i read by wordAt(i); ends(node, i)
    // is called for the node where word i ends.
    template <typename WordAt, typename Ends>
    WordTrie(std::size_t count, WordAt wordAt, Ends ends)
    {
        struct Range {
            std::size_t from, to, depth;  // the words below a node, and its depth
        };
        nodes.emplace_back();
        std::vector<Range> level{{0, count, 0}};
        std::size_t index = 0;
        while (!level.empty()) {
            std::vector<Range> next;
            for (const Range& r : level) {
                const std::size_t node = index++;
                std::size_t i = r.from;
                if (i < r.to && wordAt(i).size() == r.depth)
                    ends(nodes[node], i++);
                nodes[node].first = static_cast<std::uint32_t>(nodes.size());
                while (i < r.to) {
                    const char c = wordAt(i)[r.depth];
                    std::size_t j = i;
                    while (j < r.to && wordAt(j)[r.depth] == c)
                        ++j;
                    nodes[node].children |= 1u << (c - 'A');
                    nodes.emplace_back();
                    next.push_back({i, j, r.depth + 1});
                    i = j;
                }
            }
            level = std::move(next);
        }
    }

    // The child for a letter (0 to 25), or 0 when there is none.
    std::uint32_t child(std::uint32_t node, std::uint8_t letter) const;
    bool operator==(const WordTrie&) const = default;
};

// The number of bits set: the processor's instruction where the build may
// use it, else a few shifts and adds in place (the library's generic
// popcount is a call, and the tries' lookups are among the breaker's
// hottest paths).
inline std::uint32_t CountBits(std::uint32_t x)
{
#if defined(__POPCNT__)
    return static_cast<std::uint32_t>(__builtin_popcount(x));
#else
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return (x * 0x01010101u) >> 24;
#endif
}

// A trie kept elsewhere (built, or read where it lies): its nodes as above.
template <typename Facts>
struct TrieView {
    using Node = typename WordTrie<Facts>::Node;
    const Node* nodes = nullptr;
    std::size_t size = 0;

    std::uint32_t child(std::uint32_t node, std::uint8_t letter) const
    {
        const std::uint32_t bit = 1u << letter;
        const std::uint32_t children = nodes[node].children;
        if (!(children & bit))
            return 0;
        return nodes[node].first + CountBits(children & (bit - 1));
    }
};

template <typename Facts>
std::uint32_t WordTrie<Facts>::child(std::uint32_t node, std::uint8_t letter) const
{
    return TrieView<Facts>{nodes.data(), nodes.size()}.child(node, letter);
}

// The children of a node in letter order: for (auto [child, letter] : Children(trie, node)).
template <typename Trie>
struct Children {
    struct Entry {
        std::uint32_t child;
        std::uint8_t letter;
    };
    struct Iterator {
        std::uint32_t bits, child;
        Entry operator*() const { return {child, static_cast<std::uint8_t>(__builtin_ctz(bits))}; }
        Iterator& operator++()
        {
            bits &= bits - 1;
            ++child;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return bits != o.bits; }
    };
    const Trie& trie;
    std::uint32_t node;
    Iterator begin() const { return {trie.nodes[node].children, trie.nodes[node].first}; }
    Iterator end() const { return {0, 0}; }
};
template <typename Trie>
Children(const Trie&, std::uint32_t) -> Children<Trie>;

}  // namespace valtrin
