// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Searches of their own on a copy of a valuation, for work done side by side
// (a valuation keeps what it last read, so threads cannot share one).
#include <functional>
#include <random>

#include "GeneralSearch.h"
#include "KeywordSearch.h"
#include "SideBySide.h"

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

// work(k, own) for each of `count` items side by side, each on searches of
// its own on a copy of `of`, taken by whichever thread is free (items differ
// much in their cost).
inline void EachOnOwnSearches(std::size_t count, const Valuation& of, const BreakParameters& parameters,
                              const std::function<void(std::size_t, OwnSearches&)>& work)
{
    RunSideBySide(count, static_cast<unsigned>(parameters.threads), [] {}, [&](std::size_t k) {
        OwnSearches own(of, parameters);
        work(k, own);
    });
}

}  // namespace valtrin::breaker
