// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search over general alphabets: hill climbing on swaps of two cipher
// letters' plain letters, guided by quadgrams, restarted from kicks and
// shuffles of the best answer; and simulated annealing on five-grams.
#include <array>
#include <random>
#include <utility>
#include <vector>

#include "Valuation.h"

namespace valtrin::breaker {

class GeneralSearch {
public:
    GeneralSearch(Valuation& valuation, std::mt19937& rng, const BreakParameters& parameters);

    // LetterCodes by falling count matched to German letters by falling frequency.
    Map frequencyStart() const;
    // Swaps until none helps; cipher letters in `fixed` keep their plain
    // letters. Returns the quadgram score of the answer.
    Score climb(Map& d, const std::array<bool, 26>& fixed = {});
    // Iterated climbs from the frequency start; stops when the same best
    // comes back often enough. Every distinct optimum met goes to `optima`.
    Map search(int rounds, int needHits, std::vector<std::pair<Score, Map>>& optima);

    // Swaps until none helps, each rated on letters and words in full.
    Rating polish(Map& d);
    // Two swaps at once, each moving a letter met at most
    // rarePairLettersMost times; the best, polished, when it beats `now`.
    Rating rarePairs(Map& d, Rating now);
    // Random swaps of the best answer, then a polish; kept when better.
    Rating kickAround(Map& best, Rating bestRating, int rounds, int patience);
    // Simulated annealing from a shuffled answer, guided by five-grams: a
    // random swap is taken when it scores better, or worse with probability
    // exp(change / temperature), the temperature falling evenly from
    // startNats to 0 over the steps. Returns the best answer met.
    Map anneal(int steps, double startNats);

private:
    void kick(Map& d);
    // The table's entry for the window of plain_ at w: Before letters and
    // the one after them.
    template <std::size_t Before>
    std::uint8_t windowAt(const std::uint8_t* table, std::size_t w) const;
    // Writes the swap of x's and b's plain letters under d into plain_ and
    // returns what it changes of the windows around their places.
    template <std::size_t Before>
    Score trySwap(const Map& d, int x, int b, const std::uint8_t* table);
    // plain_ back as d decrypts it at x's and b's places.
    void undoSwap(const Map& d, int x, int b);
    // plain_ with plain letter `plain` at every place of `cipher`.
    void assign(int cipher, std::uint8_t plain);

    Valuation& valuation_;
    std::mt19937& rng_;
    const BreakParameters& parameters_;
    // Quadgram probabilities guide the swaps: they climb better than the
    // next-letter probabilities that value the answers.
    const std::uint8_t* guide_;
    const std::uint8_t* fiveGrams_;
    LetterCodes plain_;
    std::vector<std::uint32_t> stamp_;  // per window: the swap that last counted it
    std::uint32_t stampNow_ = 0;
    std::vector<std::uint32_t> windows_;
};

// parameters.annealStarts annealings side by side, each on a copy of
// `valuation` and a stream of its own from `seed` (apart from the starts'),
// each polished on the full valuation: the best by value, ties by number.
std::pair<Rating, Map> AnnealSideBySide(const Valuation& valuation, std::uint32_t seed,
                                        const BreakParameters& parameters);

}  // namespace valtrin::breaker
