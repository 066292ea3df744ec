// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an answer pins down the letters the text has
// only a few times, or merely guesses them.
#include <optional>
#include <string_view>

#include "../../cipher/Keyword.h"
#include "../WordList.h"
#include "Parameters.h"
#include "RowNaming.h"

namespace valtrin::breaker {

// On the first checkLetters of `letters` (capitals A to Z): each letter met
// at most rareLetterCount times must lose at least rareLetterNats when read
// as a letter the text lacks, when exchanged with another such rare letter,
// and when read as another such letter that is read as one the text lacks
// (rareLetterChains); rareLetterGeneralNats under a general alphabet or a
// keyword of letters that are no word. Under a general alphabet each is valued on
// letters and words; under a keyword row (`answerName`: its cheapest name)
// only one that another keyword row reads alike competes, valued with what
// that row's cheapest name costs beyond the answer's (a dearer one at
// rareLetterNameShare where the rival reads better as words).
bool RareLettersPinned(std::string_view letters, const WordList* words, const BreakParameters& parameters,
                       const Alphabet& row, std::optional<Name> answerName);

}  // namespace valtrin::breaker
