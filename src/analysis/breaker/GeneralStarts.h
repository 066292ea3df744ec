// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The general search of a text from independent starts side by side, more
// where the first ones say the text needs them, then annealings and two
// rare letters' swaps at once on the shortest texts: the best general
// answer found.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "GeneralSearch.h"
#include "Valuation.h"

namespace valtrin::breaker {

// The best general answer and what naming a general alphabet costs; the
// first start's best climbs, from which the keyword search starts.
struct GeneralAnswer {
    Map map{};
    Rating rating;
    Score cost = 0;
    std::vector<std::pair<Score, Map>> optima;
};

class GeneralStarts {
public:
    // The first start runs on `valuation` and `first` (the breaker's own
    // stream); the others each on a copy with a stream of its own from `seed`.
    GeneralStarts(Valuation& valuation, GeneralSearch& first, bool wordDivided, std::uint32_t seed,
                  const BreakParameters& parameters);

    // The best answer by value; ties go to the lower start, so the answer
    // is the same on any number of threads.
    GeneralAnswer run();

private:
    // One start: iterated climbs, the best few polished on the full
    // valuation and, for short texts, kicked on it.
    void from(GeneralAnswer& a, Valuation& valuation, GeneralSearch& general, bool first);
    // How many starts the text gets in all, once the first ones have ended.
    std::size_t startsWanted(const GeneralAnswer& a, bool apart) const;
    static void keepBest(GeneralAnswer& a, std::span<const GeneralAnswer> others);
    void anneal(GeneralAnswer& a);
    std::vector<Map> patternReadings();
    int firstStarts() const;
    bool moreStarts() const;

    Valuation& valuation_;
    GeneralSearch& first_;
    bool wordDivided_;
    std::uint32_t seed_;
    const BreakParameters& p_;
    std::size_t n_;
    bool short_;
};

}  // namespace valtrin::breaker
