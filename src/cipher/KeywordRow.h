// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry of a keyword alphabet: the keyword, then the letters it does
// not use in order, moved right by the position. Building a row, reading the
// keyword back out of one, and its length are written here once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Text.h"

namespace valtrin {

struct KeywordForm {
    std::string keyword;  // capitals, no repeats
    int position = 0;     // 0 to 25
};

// Keywords are named (and searched) up to this length; longer ones are
// written out as their letters.
inline constexpr std::size_t kKeywordFormMaxLength = 20;

// The mixed alphabet moved right: letter i of `mixed` becomes the cipher
// letter of plain letter i + position (position in 0 to 25).
Alphabet MoveAlphabet(const Alphabet& mixed, int position);
// The mixed alphabet a row has at a position: the row moved back.
Alphabet MixedAt(const Alphabet& row, int position);

// Capitals A to Z as letters 0 to 25.
std::vector<std::uint8_t> CapitalCodes(std::string_view capitals);

// The row of a keyword of distinct capitals, or of distinct letters 0 to 25;
// a repeated letter or one outside the alphabet is passed over.
Alphabet KeywordRow(std::string_view keyword, int position);
Alphabet KeywordRow(const std::uint8_t* letters, std::size_t length, int position);

// Length of the keyword that builds a row at a position: the row moved back
// is that keyword followed by an ascending tail ("A" alone needs none).
std::size_t KeywordLengthAt(const Alphabet& row, int position);
// Length of the shortest keyword that builds a row, over all positions.
std::size_t ShortestKeywordLength(const Alphabet& row);

// The shortest keyword, and its position, that builds exactly this row; none
// when that keyword would be longer than maxLength (every row has one of at
// most 25 letters).
std::optional<KeywordForm> RecoverKeyword(const Alphabet& row, std::size_t maxLength = 25);

}  // namespace valtrin
