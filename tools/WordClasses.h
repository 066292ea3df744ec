// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Classes of the lexicon's words by the words they stand beside, for the
// word-divided valuation: a pair of words the training novels met too seldom
// to store is still judged by what kind of word follows what kind (ER PRIES,
// not ER BRIEF; EIN KISSEN, not DIE KISSEN).
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/LexiconTables.h"  // kWordClasses

// The words in the order met (lexicon numbers, -1 for any other word and
// between paragraphs) into valtrin::kWordClasses classes, by the exchange algorithm
// (each word moved to the class that most raises the likelihood of the
// class pairs met, the most frequent words first, `passes` times over).
// Written as: each lexicon word's class as a byte, by number; then for each
// class a and b the lift p(b | a) / p(b) as a signed byte, its natural log
// in steps of valtrin::kModelStep.
std::string WordClasses(const std::vector<std::int32_t>& sequence, std::size_t words, int passes);
