// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Searches of their own on a copy of a valuation, for work done side by side
// (a valuation keeps what it last read, so threads cannot share one).
#include <random>

#include "GeneralSearch.h"
#include "KeywordSearch.h"

namespace valtrin::breaker {

struct OwnSearches {
    OwnSearches(const Valuation& of, const BreakParameters& parameters)
        : valuation(of), general(valuation, rng, parameters), keywords(valuation, rng, parameters)
    {
    }
    Valuation valuation;
    // Drawn from by neither: ratings, climbs, projections and extensions
    // draw nothing at random (kicks and shuffles keep to the caller's stream).
    std::mt19937 rng;
    GeneralSearch general;
    KeywordSearch keywords;
};

}  // namespace valtrin::breaker
