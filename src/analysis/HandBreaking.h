// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Breaking by hand: a guess of which plain letter each cipher letter stands
// for, changed letter by letter, and the counts that guide it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../cipher/Text.h"

namespace valtrin {

// The most frequent runs of n letters (pairs, triples) among the capitals of
// a text, other characters ignored; each with its count, falling, equal
// counts in alphabetical order. `total` is the number of runs counted.
struct NGramCounts {
    std::vector<std::pair<std::string, std::int64_t>> top;
    std::int64_t total = 0;
};
NGramCounts CountNGrams(std::string_view text, std::size_t n, std::size_t howMany);

// Which plain letter each cipher letter stands for; always a permutation.
class HandMapping {
public:
    HandMapping();  // each letter for itself

    // The guess a cipher row makes (row[k] is the cipher letter of plain letter k).
    static HandMapping FromRow(const Alphabet& row);

    char plainOf(char cipher) const { return plain_[cipher - 'A']; }
    // Whether the user gave this cipher letter its plain letter.
    bool setByHand(char cipher) const { return (byHand_ >> (cipher - 'A')) & 1u; }

    // The cipher letter now stands for `plain`; the cipher letter that stood
    // for it takes the plain letter this one had, so each plain letter is
    // still used once.
    void assign(char cipher, char plain);

    Alphabet row() const;
    // The capitals of a text replaced by their plain letters; all else kept.
    std::string decrypt(std::string_view ciphertext) const;

private:
    std::array<char, 26> plain_{};
    std::uint32_t byHand_ = 0;
};

}  // namespace valtrin
