// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "../cipher/Text.h"
#include "GermanReference.h"

namespace valtrin {

// Replaces each character equal to cipherRanking[k] by referenceOrder[k] and
// copies spaces; every other character is dropped. The text is not grouped.
std::string BreakByRank(std::string_view ciphertext, const Letters& cipherRanking,
                        const Letters& referenceOrder);

}  // namespace valtrin
