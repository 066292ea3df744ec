// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keywords from the word list: every word at its likeliest positions, and
// two words run together whose first agrees with the best general answer.
// Tried on the first letters of the text (the probe), side by side on the
// machine's threads, with the answers they give on one.
#include <vector>

#include "GeneralSearch.h"
#include "KeywordSearch.h"

namespace valtrin::breaker {

class WordCandidates {
public:
    WordCandidates(Valuation& probe, const WordList& words, const BreakParameters& parameters);

    // Every word of the list at every position. A cheap letter-count test
    // keeps the two likeliest positions of each word, quadgrams on the first
    // letters rank the best of those, and the best `keep` are rated in full
    // and climbed.
    std::vector<KeyState> listed(std::size_t keep);
    // Two-word keywords: for each of a few first words that the general
    // answer already decrypts as the word would, the best second word.
    std::vector<KeyState> twoWords(const Map& general);

private:
    static KeyState extend(const KeyState& st, GeneralSearch& general, KeywordSearch& keywords);
    std::vector<KeyState> agreeing(const Map& d, std::size_t keep);
    KeyState secondWord(const KeyState& first, const Map& d, std::size_t keep, KeywordSearch& keywords) const;
    int agreement(int c, int i, int position, const Map& d) const;

    Valuation& probe_;
    const WordList& words_;
    const BreakParameters& parameters_;
    std::mt19937 rng_;  // the probe's searches draw nothing at random
    GeneralSearch general_;
    KeywordSearch keywords_;
};

}  // namespace valtrin::breaker
