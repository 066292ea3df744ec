// SPDX-License-Identifier: GPL-3.0-or-later
// The model tables as read at start: whatever the reader takes is written
// back byte for byte, and both tries can be walked from the root without
// leaving them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "analysis/ModelTables.h"

using namespace valtrin;

namespace {

// The fixed start of a tables file: its mark and the 26^4 next-letter bytes,
// which the reader takes as they are; the input supplies the rest.
const std::string& head()
{
    static const std::string bytes = [] {
        ModelTables empty;
        empty.nextLetters.assign(26 * 26 * 26 * 26, 7);
        const std::string whole = SaveModelTables(empty);
        return whole.substr(0, whole.size() - sizeof empty.letterLogs - 8);
    }();
    return bytes;
}

void walk(const CostTrie& trie)
{
    if (trie.nodes.empty())
        return;
    // Children lie after their parent, so the walk ends; a node reached
    // twice is walked once.
    std::vector<std::uint32_t> open{0};
    std::vector<bool> seen(trie.nodes.size(), false);
    while (!open.empty()) {
        const std::uint32_t node = open.back();
        open.pop_back();
        for (std::uint8_t letter = 0; letter < 26; ++letter)
            if (const std::uint32_t child = trie.child(node, letter)) {
                VALTRIN_REQUIRE(child > node && child < trie.nodes.size());
                if (!seen[child]) {
                    seen[child] = true;
                    open.push_back(child);
                }
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes = head();
    bytes.append(reinterpret_cast<const char*>(data), size);
    const ModelTables tables = LoadModelTables(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (tables.nextLetters.empty()) {
        VALTRIN_REQUIRE(tables.forward.nodes.empty() && tables.backward.nodes.empty());
        return 0;
    }
    VALTRIN_REQUIRE(SaveModelTables(tables) == bytes);
    walk(tables.forward);
    walk(tables.backward);
    return 0;
}
