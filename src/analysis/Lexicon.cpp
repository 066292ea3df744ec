// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lexicon.h"

#include <algorithm>
#include <cstdlib>

#include "LexiconTables.h"

// Derived at build time from the lexicon files (tools/derive_lexicon), and
// read where it lies.
__asm__(".section .rodata\n"
        ".balign 8\n"
        ".globl valtrin_german_lexicon\n"
        ".hidden valtrin_german_lexicon\n"
        "valtrin_german_lexicon:\n"
        ".incbin \"" VALTRIN_LEXICON_TABLES_FILE "\"\n"
        ".globl valtrin_german_lexicon_end\n"
        ".hidden valtrin_german_lexicon_end\n"
        "valtrin_german_lexicon_end:\n"
        ".previous\n");
extern "C" const std::uint8_t valtrin_german_lexicon[];
extern "C" const std::uint8_t valtrin_german_lexicon_end[];

namespace valtrin {

namespace {

struct Lexicon {
    LexiconView view;
    std::vector<LexiconWord> words;
};

const Lexicon& Read()
{
    static const Lexicon lexicon = [] {
        const auto view = ViewLexiconTables(valtrin_german_lexicon,
                                            static_cast<std::size_t>(valtrin_german_lexicon_end - valtrin_german_lexicon));
        if (!view)
            std::abort();  // the build made the file for this program; anything else is a broken build
        Lexicon l{*view, {}};
        l.words.reserve(view->costs.size());
        for (std::size_t i = 0; i < view->costs.size(); ++i)
            l.words.push_back({view->letters.subspan(view->wordStarts[i], view->wordStarts[i + 1] - view->wordStarts[i]),
                               view->costs[i]});
        return l;
    }();
    return lexicon;
}

}  // namespace

LexiconEntry LexiconLookup(const std::uint8_t* letters, std::size_t n)
{
    const LexiconView& l = Read().view;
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
    const LexiconView& l = Read().view;
    if (first < 0 || second < 0)
        return -1;
    const std::uint64_t key = static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint32_t>(second);
    const auto found = std::lower_bound(l.pairs.begin(), l.pairs.end(), key);
    return found != l.pairs.end() && *found == key ? l.pairCosts[static_cast<std::size_t>(found - l.pairs.begin())] : -1;
}

const std::vector<LexiconWord>& LexiconWords() { return Read().words; }

}  // namespace valtrin
