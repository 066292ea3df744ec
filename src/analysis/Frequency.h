// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "../cipher/Text.h"

namespace valtrin {

// Counts of the capitals A-Z; every other character counts nothing.
Counts CountLetters(std::string_view text);

struct Ranking {
    Letters letters{};  // by falling count, equal counts alphabetical
    Counts counts{};    // counts[k] belongs to letters[k]
};
Ranking RankLetters(const Counts& counts);

// Share of count in total in hundredths of a per cent, truncated; 0 for an
// empty total.
std::int64_t PercentOf(std::int64_t count, std::int64_t total);

// "~ 16,66 %" with the given decimal separator; trailing zeros dropped.
std::string PercentLine(std::int64_t count, std::int64_t total, std::string_view decimalSeparator);

}  // namespace valtrin
