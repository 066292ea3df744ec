// SPDX-License-Identifier: GPL-3.0-or-later
#include "RankBreaking.h"

namespace valtrin {

// Fills a table of 256 replacements from the two rankings and passes the text through it once,
// dropping each character whose entry is still zero.
std::string BreakByRank(std::string_view ciphertext, const Letters& cipherRanking,
                        const Letters& referenceOrder)
{
    // Filled from rank 25 down, so a character ranked twice keeps its lowest index.
    std::array<char, 256> table{};
    for (int k = 25; k >= 0; --k)
        if (cipherRanking[k])
            table[code(cipherRanking[k])] = referenceOrder[k];
    table[' '] = ' ';
    std::string out;
    out.reserve(ciphertext.size());
    for (char c : ciphertext)
        if (const char r = table[code(c)])
            out.push_back(r);
    return out;
}

}  // namespace valtrin
