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
    std::unique_ptr<std::uint64_t[]> index;

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
};

}  // namespace valtrin
