// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an answer pins down the letters the text has
// only a few times, or merely guesses them.
#include <optional>
#include <string_view>
#include <vector>

#include "../../cipher/Keyword.h"
#include "../WordList.h"
#include "Parameters.h"
#include "RowNaming.h"
#include "Valuation.h"

namespace valtrin::breaker {

// On the first checkLetters of `letters` (capitals A to Z): each letter met
// at most rareLetterCount times must lose at least rareLetterNats when read
// as a letter the text lacks, when exchanged with another letter
// (rareLetterAnyExchange; else only with another such rare letter), and
// when read as another such letter that is read as one the text lacks
// (rareLetterChains); rareLetterGeneralNats under a general alphabet or a
// keyword of letters that are no word. Each is valued on letters and
// words; under a keyword row (`answerName`: its cheapest name) with what
// naming the rival costs beyond the answer's: its cheapest keyword name, or
// naming it as a general alphabet where that costs less
// (rareLetterGeneralRivals; else a row no keyword names does not compete),
// a dearer name at rareLetterNameShare where the rival reads better as words.
// A word-divided text has its `divisions` (places in `letters`) valued as
// words, and they are the words a rare letter must stand in.
bool RareLettersPinned(std::string_view letters, const WordList* words, const BreakParameters& parameters,
                       const Alphabet& row, std::optional<Name> answerName, const std::vector<WordSpan>& divisions = {});

}  // namespace valtrin::breaker
