// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an answer for a text in groups pins down the letters the text has
// only a few times, or merely guesses them.
#include <string_view>

#include "../../cipher/Keyword.h"
#include "../WordList.h"
#include "Parameters.h"

namespace valtrin::breaker {

// On the first checkLetters of `letters` (capitals A to Z): each letter met
// at most rareLetterCount times must lose at least rareLetterNats (letters
// and words) when read as a letter the text lacks, or, under a `general`
// alphabet, when exchanged with another such rare letter (a keyword row puts
// them in its order).
bool RareLettersPinned(std::string_view letters, const WordList* words, const BreakParameters& parameters,
                       const Alphabet& row, bool general);

}  // namespace valtrin::breaker
