// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a word list's parts are kept (see WordList::Storage).
#include <sys/mman.h>

#include "WordList.h"

namespace valtrin {

struct WordList::Storage {
    // A list built in memory owns its parts here.
    std::string chars;
    std::vector<std::uint32_t> offsets{0};
    std::vector<std::array<std::uint8_t, 26>> places;
    WordTrie<Facts> trie;
    // A loaded index is mapped instead; the parts point into it.
    void* mapped = nullptr;
    std::size_t mappedSize = 0;

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    ~Storage()
    {
        if (mapped)
            munmap(mapped, mappedSize);
    }
};

}  // namespace valtrin
