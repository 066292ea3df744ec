// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an answer for a text in groups pins down the letters the text has
// only a few times, or merely guesses them.
#include <optional>
#include <string_view>

#include "../../cipher/Keyword.h"
#include "../WordList.h"
#include "Parameters.h"
#include "RowNaming.h"

namespace valtrin::breaker {

// On the first checkLetters of `letters` (capitals A to Z): each letter met
// at most rareLetterCount times must lose at least rareLetterNats (under a
// general alphabet rareLetterGeneralNats) when read
// as a letter the text lacks (letters and words), and when exchanged with
// another such rare letter. Under a general alphabet the exchange is valued
// on letters and words; under a keyword row (`keywordCost`: what naming it
// costs) only an exchange that another keyword row reads alike competes,
// valued with that row's cheapest name.
// With KeywordRows, under a keyword row a letter the text lacks competes
// only so too: read in place of a rare letter, it must leave a row that a
// keyword names (a word-divided text whose words read as German).
enum class RivalRows { Any, KeywordRows };
bool RareLettersPinned(std::string_view letters, const WordList* words, const BreakParameters& parameters,
                       const Alphabet& row, std::optional<Score> keywordCost, RivalRows rows = RivalRows::Any);

}  // namespace valtrin::breaker
