// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the words of a word-divided text say about an answer: how many of
// them the lexicon knows, and whether each letter is pinned down by them.
#include <string_view>
#include <vector>

#include "../WordList.h"
#include "Parameters.h"
#include "Valuation.h"

namespace valtrin::breaker {

struct WordReading {
    double known = 0;               // the share of the words that the lexicon knows
    bool everyLetterKnown = false;  // every letter stands in such a word
    // No letter can be read as one the text lacks with every word of the
    // lexicon it stands in still a word, of the lexicon or of the installed
    // list, that costs less than `pinnedNats` more (ZEIT as WEIT, DOCTOREN
    // as DOKTOREN). A letter met only once, in a word rarer than
    // `rareWordNats`, rests on that word alone (DROEHNTE for FROEHNTE): it
    // is pinned only when the list is a vocabulary of the language
    // (`vocabularyWords`) that has the word too, and no letter the text
    // lacks makes another word of it, nor a spelling whose letters read
    // within `rareSpellingNats` as well (a word neither knows). Where the
    // other reading also makes words of words the lexicon lacks, it must
    // cost `pinnedNats` more on what it trades, each form once (RESFEKT and
    // SCHIFFER twice against RESPEKT and SCHIPPER twice).
    bool lettersPinned = false;
};

// `plain`: the answer's letters, capitals A to Z; `words`: the text's words;
// `list`: the installed word list, other words an answer's may be (none: the
// lexicon's alone), each costing `listedWordNats`.
WordReading ReadWords(std::string_view plain, const std::vector<WordSpan>& words, const WordList* list,
                      const BreakParameters& parameters);

}  // namespace valtrin::breaker
