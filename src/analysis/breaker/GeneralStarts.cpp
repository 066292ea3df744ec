// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeneralStarts.h"

#include <algorithm>
#include <random>

#include "../LanguageModel.h"
#include "SideBySide.h"
#include "WordPatterns.h"

namespace valtrin::breaker {

namespace {

void Consider(GeneralAnswer& a, const Rating& r, const Map& d)
{
    if (r.total() > a.rating.total()) {
        a.rating = r;
        a.map = d;
    }
}

}  // namespace

GeneralStarts::GeneralStarts(Valuation& valuation, GeneralSearch& first, bool wordDivided, std::uint32_t seed,
                             const BreakParameters& parameters)
    : valuation_(valuation), first_(first), wordDivided_(wordDivided), seed_(seed), p_(parameters),
      n_(valuation.size()), short_(n_ < static_cast<std::size_t>(parameters.shortText))
{
}

GeneralAnswer GeneralStarts::run()
{
    GeneralAnswer a;
    const auto extra = static_cast<std::size_t>(firstStarts() - 1);
    const Valuation fresh = valuation_;  // copied before the first start changes its own
    std::vector<Valuation> valuations(extra, fresh);
    std::vector<GeneralAnswer> others(extra);
    const auto otherStart = [&](std::size_t k) {
        std::seed_seq streamSeed{seed_, static_cast<std::uint32_t>(k + 1)};
        std::mt19937 stream(streamSeed);
        GeneralSearch search(valuations[k], stream, p_);
        from(others[k], valuations[k], search, false);
    };
    RunSideBySide(extra, static_cast<unsigned>(p_.threads), [&] { from(a, valuation_, first_, true); }, otherStart);
    const bool apart = std::any_of(others.begin(), others.end(),
                                   [&](const GeneralAnswer& o) { return o.rating.total() != a.rating.total(); });
    keepBest(a, others);
    const std::size_t all = startsWanted(a, apart);
    if (all > extra + 1) {
        while (valuations.size() < all - 1)
            valuations.push_back(fresh);
        others.resize(all - 1);
        RunSideBySide(all - extra - 2, static_cast<unsigned>(p_.threads), [&] { otherStart(extra); },
                      [&](std::size_t k) { otherStart(extra + 1 + k); });
        keepBest(a, std::span(others).subspan(extra));
    }
    anneal(a);
    if (!wordDivided_ && n_ < static_cast<std::size_t>(p_.rarePairsBelow)) {
        Map m = a.map;
        const Rating r = first_.rarePairs(m, a.rating);
        Consider(a, r, m);
    }
    return a;
}

// More on the shortest texts in groups when the first starts ended apart,
// and more on any whose answer reads poorly as words (a wrong basin that
// every first start may fall into).
std::size_t GeneralStarts::startsWanted(const GeneralAnswer& a, bool apart) const
{
    int starts = firstStarts();
    if (moreStarts() && apart)
        starts = std::max(starts, p_.generalStartsShortest);
    LetterCodes plain;  // the sample under the answer
    valuation_.decrypt(a.map, plain);
    if (valuation_.wordNats(plain) > p_.poorWordNats)
        starts = std::max(starts, p_.generalStartsPoor);
    return static_cast<std::size_t>(starts);
}

void GeneralStarts::keepBest(GeneralAnswer& a, std::span<const GeneralAnswer> others)
{
    for (const GeneralAnswer& other : others)
        if (other.rating.total() > a.rating.total()) {
            a.map = other.map;
            a.rating = other.rating;
        }
}

// Annealings where the starts' climbs may all end in one wrong basin.
void GeneralStarts::anneal(GeneralAnswer& a)
{
    if (n_ >= static_cast<std::size_t>(p_.annealBelow))
        return;
    const auto [r, m] = AnnealSideBySide(valuation_, seed_, p_);
    Consider(a, r, m);
}

// Only the first start reads a word-divided text's words by their
// patterns, and only its climbs go on to the keyword search.
void GeneralStarts::from(GeneralAnswer& a, Valuation& valuation, GeneralSearch& general, bool first)
{
    const int rounds = short_ ? p_.generalRoundsShort
                       : n_ < static_cast<std::size_t>(p_.generalLongFrom) ? p_.generalRoundsMedium
                                                                           : p_.generalRoundsLong;
    a.map = general.search(rounds, short_ ? p_.generalHitsShort : p_.generalHitsLong, a.optima);
    std::sort(a.optima.begin(), a.optima.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    const auto kept = static_cast<std::size_t>(short_ ? p_.optimaShort : p_.optimaLong);
    if (a.optima.size() > kept)
        a.optima.resize(kept);
    if (first)
        for (const Map& m : patternReadings())
            a.optima.emplace_back(0, m);
    a.rating = valuation.rating(a.map);
    a.cost = valuation.generalCost();
    std::vector<std::pair<Rating, Map>> polished{{a.rating, a.map}};
    for (const auto& [s, d] : a.optima) {
        Map m = d;
        const Rating r = general.polish(m);
        if (std::none_of(polished.begin(), polished.end(), [&](const auto& x) { return x.second == m; }))
            polished.emplace_back(r, m);
        Consider(a, r, m);
    }
    // The letter score that ranked the climbs is a poor guide on the
    // shortest texts: kicks start from several of the best answers.
    if (n_ >= static_cast<std::size_t>(p_.kickBelow))
        return;
    std::stable_sort(polished.begin(), polished.end(),
                     [](const auto& x, const auto& y) { return x.first.total() > y.first.total(); });
    const int kickStarts = moreStarts() ? p_.kickStartsShortest : p_.kickStarts;
    const auto starts = static_cast<std::size_t>(n_ < static_cast<std::size_t>(p_.kickStartsBelow) ? kickStarts : 1);
    if (polished.size() > starts)
        polished.resize(starts);
    for (auto& [r, d] : polished)
        Consider(a, general.kickAround(d, r, p_.kickLetters / static_cast<int>(n_), p_.kickPatience), d);
}

// A word-divided text's readings of its words by their patterns are its
// other first starts: more random ones solved 1 case more in 200 and cost
// the whole process 10-20 ms.
int GeneralStarts::firstStarts() const { return wordDivided_ ? 1 : p_.generalStarts; }

// The shortest texts in groups: more starts may follow the first ones
// (shortestBelow).
bool GeneralStarts::moreStarts() const
{
    return !wordDivided_ && n_ < static_cast<std::size_t>(p_.shortestBelow) && p_.generalStartsShortest > p_.generalStarts;
}

// A word-divided text: the cheapest readings of its words as German words,
// the letters no word fixes filled in by a climb.
std::vector<Map> GeneralStarts::patternReadings()
{
    if (!wordDivided_)
        return {};
    std::vector<Map> found = WordPatterns(valuation_.text(), valuation_.divisions(), p_, valuation_.unknownLetterCost()).readings();
    const auto& logs = GermanLetterLogs();
    for (Map& m : found) {
        std::array<bool, 26> fixed{}, used{};
        for (int c = 0; c < 26; ++c)
            if (m[c] != kUnset)
                fixed[c] = used[m[c]] = true;
        std::vector<std::uint8_t> free;
        for (std::uint8_t p = 0; p < 26; ++p)
            if (!used[p])
                free.push_back(p);
        std::stable_sort(free.begin(), free.end(), [&](auto x, auto y) { return logs[x] > logs[y]; });
        std::size_t next = 0;
        for (std::uint8_t c : valuation_.present())
            if (!fixed[c])
                m[c] = free[next++];
        for (int c = 0; c < 26; ++c)
            if (m[c] == kUnset)
                m[c] = free[next++];
        first_.climb(m, fixed);
    }
    return found;
}

}  // namespace valtrin::breaker
