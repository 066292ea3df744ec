// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an answer may be called certain, and whether its text is German at
// all: what the letters prove, in groups and word-divided, and what the
// words of a word-divided text add.
#include <string_view>
#include <vector>

#include "../Breaker.h"
#include "Parameters.h"
#include "RowNaming.h"
#include "Valuation.h"

namespace valtrin::breaker {

// The answer the stages leave, as the judgement reads it.
struct JudgedAnswer {
    std::string_view letters;               // the ciphertext's letters
    const std::vector<WordSpan>& divisions;  // its words (none: a text in groups)
    bool keywordWins = false;               // a keyword row, not a general alphabet
    const NamedRow& named;                   // the row as shown, and its cheapest name
    double perLetter = 0;    // its letter score running on, per letter checked (German's levels)
    bool shortSample = false;  // the letters searched were fewer than a short text's
};

// Sets the judgement's fields of `result` (confident, farFromGerman,
// shortText, repetitive, knownWords, everyLetterKnown); its letters, row and
// wordNats must be the answer's.
void Judge(const JudgedAnswer& answer, const WordList* words, const BreakParameters& parameters, BreakResult& result);

}  // namespace valtrin::breaker
