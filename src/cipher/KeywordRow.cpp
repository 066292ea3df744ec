// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeywordRow.h"

#include <algorithm>

namespace valtrin {

// With position 3, `mixed[0]` lands in `row[3]` and `mixed[23]` wraps round to `row[0]`. `MixedAt`
// undoes this for the same position.
Alphabet MoveAlphabet(const Alphabet& mixed, int position)
{
    Alphabet row{};
    for (int i = 0; i < 26; ++i)
        row[(i + position) % 26] = mixed[i];
    return row;
}

Alphabet MixedAt(const Alphabet& row, int position)
{
    Alphabet mixed{};
    for (int i = 0; i < 26; ++i)
        mixed[i] = row[(i + position) % 26];
    return mixed;
}

Alphabet KeywordRow(const std::uint8_t* letters, std::size_t length, int position)
{
    // A letter outside the alphabet or used already adds nothing: whatever
    // a caller gives (a damaged index among them), the row stays a permutation.
    Alphabet mixed{};
    bool used[26] = {};
    std::size_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // The range is tested first because the letter then serves as an index into `used`. As
        // each letter enters once, `n` cannot pass 26.
        if (letters[i] >= 26 || used[letters[i]])
            continue;
        mixed[n++] = static_cast<char>('A' + letters[i]);
        used[letters[i]] = true;
    }
    // The unused letters follow in ascending order, the tail that `KeywordLengthAt` looks for: BAD
    // gives BADCEFG and so on.
    for (int c = 0; c < 26; ++c)
        if (!used[c])
            mixed[n++] = static_cast<char>('A' + c);
    return MoveAlphabet(mixed, position);
}

// Nothing is checked here. A character other than a capital wraps to a value of 26 or more ('a'
// gives 32), which `KeywordRow` passes over.
std::vector<std::uint8_t> CapitalCodes(std::string_view capitals)
{
    std::vector<std::uint8_t> codes;
    codes.reserve(capitals.size());
    for (char c : capitals)
        codes.push_back(static_cast<std::uint8_t>(c - 'A'));
    return codes;
}

Alphabet KeywordRow(std::string_view keyword, int position)
{
    const auto letters = CapitalCodes(keyword);
    return KeywordRow(letters.data(), letters.size(), position);
}

std::size_t KeywordLengthAt(const Alphabet& row, int position)
{
    // Starts at 25, since the last letter is settled once the others are known. The length shrinks
    // as long as the letter before the tail is smaller than the tail's first: for BADCEFG and so
    // on it stops at 3, because D comes after C.
    std::size_t len = 25;
    while (len > 0 && row[(len - 1 + position) % 26] < row[(len + position) % 26])
        --len;
    if (len == 1 && row[position] == 'A')
        len = 0;
    return len;
}

std::size_t ShortestKeywordLength(const Alphabet& row)
{
    std::size_t best = 25;
    // Stops early at 0, as no length can be less.
    for (int p = 0; p < 26 && best > 0; ++p)
        best = std::min(best, KeywordLengthAt(row, p));
    return best;
}

std::optional<KeywordForm> RecoverKeyword(const Alphabet& row, std::size_t maxLength)
{
    std::optional<KeywordForm> best;
    for (int p = 0; p < 26; ++p) {
        const std::size_t len = KeywordLengthAt(row, p);
        // Only a strictly shorter keyword replaces the one held, so among equal lengths the lowest
        // position wins.
        if (len > maxLength || (best && best->keyword.size() <= len))
            continue;
        const Alphabet mixed = MixedAt(row, p);
        // The first `len` letters are enough to rebuild the row, because the rest are just the
        // unused letters in order. A length of 0 gives an empty keyword, which stands for the
        // plain alphabet moved by `p`.
        best = KeywordForm{std::string(mixed.begin(), mixed.begin() + static_cast<long>(len)), p};
    }
    return best;
}

}  // namespace valtrin
