// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keyword.h"

#include <algorithm>

#include "KeywordRow.h"
#include "Normalize.h"

namespace valtrin {

// Repeats are dropped after the text has been turned into letters, so letters from an expansion
// count too: "Straße" becomes STRASSE and then STRAE. Indexing `seen` relies on `PlainLettersOf`
// giving capitals only.
std::string PrepareKeyword(std::string_view keyword)
{
    const std::string letters = PlainLettersOf(keyword);
    std::string prepared;
    bool seen[26] = {};
    for (char c : letters) {
        if (!seen[c - 'A']) {
            seen[c - 'A'] = true;
            prepared.push_back(c);
        }
    }
    return prepared;
}

int NormalizePosition(std::int64_t position)
{
    // The remainder of a negative number is negative or zero in C++, hence the added 26: -1 gives
    // 25, and 27 gives 1.
    return static_cast<int>(((position % 26) + 26) % 26);
}

Alphabet BuildCipherAlphabet(std::string_view keyword, std::int32_t position, Alphabet* mixed)
{
    Alphabet row = kPlainAlphabet;
    if (!keyword.empty()) {
        for (std::size_t k = 0; k < 26; ++k) {
            // Looks only at the columns before `k`. A column skipped for a repeat keeps the letter
            // it had in `kPlainAlphabet`, and later columns count that letter as shown.
            const auto shown = [&](char c) {
                return std::find(row.begin(), row.begin() + k, c) != row.begin() + k;
            };
            if (k < keyword.size()) {
                unsigned char u = code(keyword[k]);
                // Whatever lies above 'Z' moves down by 32 once, letter or not: 'a' (97) becomes
                // 'A' (65), and '[' (91) becomes ';' (59).
                if (u > 90)
                    u -= 32;
                const char folded = static_cast<char>(u);
                if (!shown(folded))
                    row[k] = folded;
            } else {
                for (char letter : kPlainAlphabet) {
                    if (!shown(letter)) {
                        row[k] = letter;
                        break;
                    }
                }
            }
        }
    }
    if (mixed)
        *mixed = row;
    return MoveAlphabet(row, NormalizePosition(position));
}

std::int32_t StrToInt(std::string_view text)
{
    const auto fail = [&]() -> std::int32_t {
        throw ConvertError("'" + std::string(text) + "'" + std::string(kNotAnInteger));
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Catches the empty text, blanks alone and a sign without digits.
    if (i == text.size())
        return fail();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return fail();
        value = value * 10 + (c - '0');
        // Tested after each digit, so `value` stays far inside 64 bits however long the text is.
        // The bound is one above the largest positive number, to let -2147483648 through; without
        // the minus sign that value fails below.
        if (value > 2147483648LL)
            return fail();
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return fail();
    return static_cast<std::int32_t>(value);
}

}  // namespace valtrin
