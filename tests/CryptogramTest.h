// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the cryptogram tests share: random rows, texts encrypted with their
// layout kept, and the breaker's options with the tests' word list.
#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "analysis/Breaker.h"
#include "analysis/WordList.h"
#include "cipher/Keyword.h"

namespace valtrin::test {

inline Alphabet Shuffled(unsigned seed)
{
    Alphabet row = kPlainAlphabet;
    std::shuffle(row.begin(), row.end(), std::mt19937(seed));
    return row;
}

// Letters replaced under the row, small ones by small ones; all else kept.
inline std::string Encrypt(std::string_view plain, const Alphabet& row)
{
    std::string out(plain);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = row[c - 'A'];
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(row[c - 'a'] - 'A' + 'a');
    }
    return out;
}

inline BreakOptions WithTestWords()
{
    static const WordList words = WordList::Load(VALTRIN_TEST_WORD_LIST).value();
    BreakOptions options;
    options.words = &words;
    return options;
}

}  // namespace valtrin::test
