// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search over keyword alphabets: a keyword and a position, climbed by
// changing, inserting, deleting and swapping letters or moving it.
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "Valuation.h"

namespace valtrin::breaker {

// A keyword row is worth its score less the cost of naming its keyword.
struct KeyState {
    std::vector<std::uint8_t> keyword;  // distinct letters 0 to 25
    int position = 0;
    Score score = 0;      // letters
    Score wordScore = 0;  // words
    Name name;
    Score value() const { return score + wordScore - name.cost; }
    Alphabet row() const { return KeywordRow(keyword.data(), keyword.size(), position); }
};

KeyState KeyStateOf(std::string_view keyword, int position);

class KeywordSearch {
public:
    KeywordSearch(Valuation& valuation, std::mt19937& rng, const BreakParameters& parameters);

    // A keyword that cannot beat `mustBeat` even at the lowest cost is only
    // charged letter by letter (looking it up in the word list takes time);
    // one whose letters cannot beat it with words near `wordsNear` (the
    // words of the answer to beat) is not read as words either.
    static constexpr Score kNothingToBeat = std::numeric_limits<Score>::min();
    void rate(KeyState& st, Score mustBeat = kNothingToBeat, Score wordsNear = Valuation::kUnread);
    // The best keyword row near a row: every position, every start of its
    // mixed alphabet as the keyword.
    KeyState project(const Alphabet& row);
    // Hill climbing: change, insert, delete or swap letters of the keyword, or move it.
    void climb(KeyState& st);
    // Hill climbing on the row: swap the plain letters of two cipher letters
    // and read the row back as the shortest keyword at the same position.
    // Reaches rows that are many keyword moves apart.
    void climbRowSwaps(KeyState& st);
    // A few random changes to the best keyword, then a climb; kept when better.
    void kick(KeyState& best, int rounds, int patience);

private:
    // The best keyword with a few random changes.
    KeyState kicked(const KeyState& best);
    bool shortestKeywordAt(const Alphabet& row, int position, std::vector<std::uint8_t>& keyword) const;

    Valuation& valuation_;
    std::mt19937& rng_;
    const BreakParameters& parameters_;
};

}  // namespace valtrin::breaker
