// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the words of a word-divided text say about an answer: how many of
// them the lexicon knows, and whether each letter is pinned down by them.
#include <string_view>
#include <vector>

#include "Valuation.h"

namespace valtrin::breaker {

struct WordReading {
    double known = 0;               // the share of the words that the lexicon knows
    bool everyLetterKnown = false;  // every letter stands in such a word
    // No letter can be read as one the text lacks with every word it stands
    // in still a word of the lexicon that costs less than `pinnedNats` more
    // (ZEIT as WEIT, DOCTOREN as DOKTOREN), and none met only once stands in
    // a word rarer than `rareWordNats` (a word of the lexicon may stand for
    // one it lacks).
    bool lettersPinned = false;
};

// `plain`: the answer's letters, capitals A to Z; `words`: the text's words.
WordReading ReadWords(std::string_view plain, const std::vector<WordSpan>& words, double pinnedNats,
                      double rareWordNats);

}  // namespace valtrin::breaker
