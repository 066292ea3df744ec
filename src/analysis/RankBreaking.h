// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "../cipher/Text.h"

namespace valtrin {

// German letters by falling frequency, as the reference list shows them.
inline constexpr Letters kGermanOrder = {'E', 'N', 'I', 'R', 'S', 'A', 'T', 'D', 'H', 'U', 'L', 'G', 'C',
                                         'O', 'M', 'B', 'F', 'W', 'K', 'Z', 'P', 'V', 'J', 'Y', 'X', 'Q'};

// Replaces each character equal to cipherRanking[k] by referenceOrder[k] and
// copies spaces; every other character is dropped. The text is not grouped.
std::string BreakByRank(std::string_view ciphertext, const Letters& cipherRanking,
                        const Letters& referenceOrder);

}  // namespace valtrin
