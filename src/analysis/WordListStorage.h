// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a word list's parts are kept (see WordList::Storage).
#include <memory>

#include "WordList.h"

namespace valtrin {

struct WordList::Storage {
    // A list built in memory owns its parts here.
    std::string chars;
    std::vector<std::uint32_t> offsets{0};
    std::vector<std::array<std::uint8_t, 26>> places;
    WordTrie<Facts> trie;
    // A loaded index is kept whole instead, in 8-byte words so that its
    // numbers are aligned; the parts point into it.
    class Index {
    public:
        Index() = default;
        Index(const Index&) = delete;
        Index& operator=(const Index&) = delete;
        ~Index();
        // Room for `bytes` (throws std::bad_alloc).
        void allocate(std::size_t bytes);
        std::uint64_t* get() const { return words_; }

    private:
        std::uint64_t* words_ = nullptr;
        void* mapping_ = nullptr;  // when the room is a mapping of its own
        std::size_t mapped_ = 0;
    } index;

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
};

}  // namespace valtrin
