// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a word list's parts are kept (see WordList::Storage).
#include <memory>
#include <mutex>

#include "LargeRoom.h"
#include "WordList.h"

namespace valtrin {

// FNV-1a over bytes, taken up from `h`: the index's stamp and the words' keys.
inline constexpr std::uint64_t kFnv1aStart = 1469598103934665603ull;
inline std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t n, std::uint64_t h = kFnv1aStart)
{
    for (std::size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Finds a word's key among the list's keys touching little memory: most
// words looked up are not in the list, and most of those a filter of 512 KB
// turns away (one cache line each, a false pass in about a hundred); the
// rest are looked for among the keys that share their top 16 bits.
struct WordList::WordFinder {
    static constexpr int kBlockBits = 13;   // 2^13 blocks of 512 bits
    static constexpr int kBucketBits = 16;
    std::vector<std::uint64_t> filter = std::vector<std::uint64_t>((std::size_t{8}) << kBlockBits);
    std::vector<std::uint32_t> buckets;     // where the keys of each bucket begin, and the end
    // The block of a key and its five bits there.
    static std::size_t block(std::uint64_t key) { return static_cast<std::size_t>(key >> (64 - kBlockBits)) * 8; }
    template <class F>
    static void eachBit(std::uint64_t key, F f)
    {
        for (int k = 0; k < 5; ++k) {
            const unsigned bit = (key >> (9 * k)) & 511u;
            f(bit / 64, std::uint64_t{1} << (bit % 64));
        }
    }
};

struct WordList::Storage {
    // A list built in memory owns its parts here.
    std::string chars;
    std::vector<std::uint32_t> offsets{0};
    std::vector<std::array<std::uint8_t, 26>> places;
    WordTrie<Facts> trie;
    std::vector<std::uint64_t> wordKeys;
    // A loaded index is kept whole instead, aligned so that its numbers
    // are; the parts point into it.
    LargeRoom index;

    // Made from the words' keys at the first lookup of a word: a text in
    // groups never needs it.
    mutable std::once_flag wordFinderMade;
    mutable std::unique_ptr<WordFinder> wordFinder;

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
};

}  // namespace valtrin
