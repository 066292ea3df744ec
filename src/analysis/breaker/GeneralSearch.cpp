// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeneralSearch.h"

#include <algorithm>
#include <cmath>

#include "../RankBreaking.h"
#include "../LanguageModel.h"
#include "SideBySide.h"

namespace valtrin::breaker {

// Solves a substitution by swapping the plain letters of two cipher letters in a map, so a map
// that starts as a permutation stays one. The climb and the annealing keep a running decryption
// and rescore only the windows a swap touches; the polish, rare-pair and kick steps ask the
// valuation for full ratings and leave that decryption alone. Both fast paths decrypt afresh on
// entry, then either take each tried swap into the map or write it back. The buffers and random
// stream are shared by the methods, so parallel annealings each build a search of their own.
GeneralSearch::GeneralSearch(Valuation& valuation, std::mt19937& rng, const BreakParameters& parameters)
    : valuation_(valuation), rng_(rng), parameters_(parameters), guide_(GermanQuadgrams()),
      fiveGrams_(GermanFiveGrams())
{
    // One stamp per text position, sized once, so the valuation's text must keep its length. Zero
    // means never counted, as the counter is raised before its first use.
    stamp_.assign(valuation.size(), 0);
}

Map GeneralSearch::frequencyStart() const
{
    std::array<std::uint8_t, 26> order{};
    for (int c = 0; c < 26; ++c)
        order[c] = static_cast<std::uint8_t>(c);
    // Stable, so letters with equal counts stay in alphabetical order and the start is the same on
    // every run.
    std::stable_sort(order.begin(), order.end(),
                     [&](auto a, auto b) { return valuation_.count(a) > valuation_.count(b); });
    Map d{};
    for (int r = 0; r < 26; ++r)
        d[order[r]] = static_cast<std::uint8_t>(kGermanOrder[r] - 'A');
    return d;
}

template <std::size_t Before>
std::uint8_t GeneralSearch::windowAt(const std::uint8_t* table, std::size_t w) const
{
    // The window's letters are read as a base-26 number, first letter highest: 0, 1, 2, 3 give 1 *
    // 676 + 2 * 26 + 3 = 731.
    std::size_t cell = 0;
    for (std::size_t j = 0; j <= Before; ++j)
        cell = cell * 26u + plain_[w + j];
    return table[cell];
}

// Needs a text longer than Before letters, or lastWindow wraps; climb and anneal return early on
// shorter ones. Only plain_ changes here: the caller must then swap d itself or call undoSwap, or
// the two no longer agree.
template <std::size_t Before>
Score GeneralSearch::trySwap(const Map& d, int x, int b, const std::uint8_t* table)
{
    // The windows that hold x or b, each once.
    const std::size_t lastWindow = valuation_.size() - 1 - Before;
    // A new number outdates all earlier stamps without clearing the array.
    ++stampNow_;
    windows_.clear();
    for (const auto* places : {&valuation_.places(x), &valuation_.places(b)})
        for (std::uint32_t i : *places)
            for (std::size_t w = i >= Before ? i - Before : 0; w <= i && w <= lastWindow; ++w)
                if (stamp_[w] != stampNow_) {
                    // With Before = 3, a place at 5 touches windows 2 to 5. A place at 6 then adds
                    // only window 6, since 3 to 5 carry the stamp already.
                    stamp_[w] = stampNow_;
                    windows_.push_back(static_cast<std::uint32_t>(w));
                }
    Score before = 0, after = 0;
    for (auto w : windows_)
        before += windowAt<Before>(table, w);
    assign(x, d[b]);
    assign(b, d[x]);
    for (auto w : windows_)
        after += windowAt<Before>(table, w);
    return after - before;
}

void GeneralSearch::undoSwap(const Map& d, int x, int b)
{
    assign(x, d[x]);
    assign(b, d[b]);
}

void GeneralSearch::assign(int cipher, std::uint8_t plain)
{
    for (std::uint32_t i : valuation_.places(cipher))
        plain_[i] = plain;
}

// A swap is scored by the quadgrams around the two letters' places only.
Score GeneralSearch::climb(Map& d, const std::array<bool, 26>& fixed)
{
    valuation_.decrypt(d, plain_);
    Score s = TableScore(plain_, guide_);
    const std::size_t n = valuation_.size();
    if (n < 4)
        return s;
    const auto& present = valuation_.present();
    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t a = 0; a < present.size(); ++a) {
            for (int b = 0; b < 26; ++b) {
                const int x = present[a];
                if (b == x || valuation_.rank(b) < a || fixed[x] || fixed[b])  // each pair once
                    continue;
                // Only a strict gain is taken, so the score rises with each swap kept and the loop
                // must end.
                const Score change = trySwap<3>(d, x, b, guide_);
                if (change > 0) {
                    std::swap(d[x], d[b]);
                    s += change;
                    improved = true;
                } else {
                    undoSwap(d, x, b);
                }
            }
        }
    }
    return s;
}

Map GeneralSearch::search(int rounds, int needHits, std::vector<std::pair<Score, Map>>& optima)
{
    Map best = frequencyStart();
    Score bestScore = climb(best);
    // Optima are told apart by score alone: maps that differ just in letters the text lacks score
    // the same and are stored once.
    const auto remember = [&](const Map& d, Score s) {
        for (const auto& o : optima)
            if (o.first == s)
                return;
        optima.emplace_back(s, d);
    };
    remember(best, bestScore);
    int hits = 0;
    // Below this the search goes on even when its best keeps coming back.
    const std::size_t n = valuation_.size();
    // A text of n letters has n - 3 quadgrams, so the level per window is multiplied by that.
    const auto germanEnough = [&](Score s) {
        return n < static_cast<std::size_t>(parameters_.generalGermanFrom)
               || static_cast<double>(s) >= GermanLevel(parameters_.generalGermanNats) * static_cast<double>(n - 3);
    };
    for (int round = 0; round < std::max(rounds * parameters_.generalRoundsStretch, parameters_.generalMinRounds); ++round) {
        if (round >= rounds && germanEnough(bestScore))
            break;
        if (hits >= needHits && germanEnough(bestScore))
            break;
        Map d = best;
        // With generalShuffleEvery = 5, rounds 4, 9 and 14 shuffle. So does a best that came back
        // needHits times without reading German enough; the count then starts anew.
        if (round % parameters_.generalShuffleEvery == parameters_.generalShuffleEvery - 1 || hits >= needHits) {
            hits = 0;
            std::shuffle(d.begin(), d.end(), rng_);
        } else {
            kick(d);
        }
        const Score s = climb(d);
        remember(d, s);
        if (s > bestScore) {
            best = d;
            bestScore = s;
            hits = 0;
        } else if (s == bestScore) {
            // A lower score leaves the count as it is, so the hits need not come in a row.
            ++hits;
        }
    }
    return best;
}

// Takes no fixed letters, so it may move ones that a climb held in place.
Rating GeneralSearch::polish(Map& d)
{
    const auto& present = valuation_.present();
    Rating best = valuation_.rating(d);
    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t a = 0; a < present.size(); ++a)
            for (int b = 0; b < 26; ++b) {
                const int x = present[a];
                if (b == x || valuation_.rank(b) < a)
                    continue;
                // Not read as words when its letters lose more than words could make up.
                const Rating r = valuation_.swapped(d, best, x, b, best.letters - valuation_.wordsGainMost());
                if (r.total() > best.total()) {
                    std::swap(d[x], d[b]);
                    best = r;
                    improved = true;
                }
            }
    }
    return best;
}

Rating GeneralSearch::rarePairs(Map& d, Rating now)
{
    const auto rare = [&](int c) { return valuation_.count(c) != 0 && valuation_.count(c) <= parameters_.rarePairLettersMost; };
    std::vector<std::pair<int, int>> swaps;  // two rare letters' swap once
    for (const int x : valuation_.present())
        if (rare(x))
            for (int y = 0; y < 26; ++y)
                if (y != x && !(y < x && rare(y)))
                    swaps.emplace_back(x, y);
    Map best = d;
    Rating bestRating = now;
    for (std::size_t i = 0; i < swaps.size(); ++i) {
        const auto [x1, y1] = swaps[i];
        Map e = d;
        // Rated in full, without a floor, because the second swap's rating builds on it.
        const Rating first = valuation_.swapped(d, now, x1, y1);
        std::swap(e[x1], e[y1]);
        for (std::size_t j = i + 1; j < swaps.size(); ++j) {
            const auto [x2, y2] = swaps[j];
            // Swaps that share no letter give the same map in either order, so trying j after i
            // covers both.
            if (x2 == x1 || x2 == y1 || y2 == x1 || y2 == y1)
                continue;
            const Rating r = valuation_.swapped(e, first, x2, y2, bestRating.letters - valuation_.wordsGainMost());
            if (r.total() > bestRating.total()) {
                best = e;
                std::swap(best[x2], best[y2]);
                bestRating = r;
            }
        }
    }
    if (bestRating.total() <= now.total())
        return now;
    d = best;
    return polish(d);
}

// A few random swaps, each moving a letter of the text.
void GeneralSearch::kick(Map& d)
{
    const auto& present = valuation_.present();
    const int least = parameters_.generalKickSwapsLeast;
    // With least 2 and most 4 this draws 2 + (0 to 2). The max keeps the divisor above zero.
    const int swaps = least + static_cast<int>(rng_() % static_cast<unsigned>(std::max(1, parameters_.generalKickSwapsMost - least + 1)));
    for (int k = 0; k < swaps && present.size() > 1; ++k)
        std::swap(d[present[rng_() % present.size()]], d[rng_() % 26]);
}

Rating GeneralSearch::kickAround(Map& best, Rating bestRating, int rounds, int patience)
{
    int since = 0;  // rounds since the last better answer
    for (int round = 0; round < rounds && since < patience && valuation_.present().size() > 1; ++round, ++since) {
        Map d = best;
        kick(d);
        const Rating r = polish(d);
        if (r.total() > bestRating.total()) {
            best = d;
            bestRating = r;
            since = 0;
        }
    }
    return bestRating;
}

Map GeneralSearch::anneal(int steps, double startNats)
{
    Map d{};
    for (int c = 0; c < 26; ++c)
        d[c] = static_cast<std::uint8_t>(c);
    std::shuffle(d.begin(), d.end(), rng_);
    Map best = d;
    const std::size_t n = valuation_.size();
    const auto& present = valuation_.present();
    if (n < 5 || present.size() < 2)
        return best;
    valuation_.decrypt(d, plain_);
    Score s = 0;
    for (std::size_t w = 0; w + 4 < n; ++w)
        s += windowAt<4>(fiveGrams_, w);
    Score bestScore = s;
    std::uniform_real_distribution<double> uniform(0, 1);
    for (int step = 0; step < steps; ++step) {
        const int x = present[rng_() % present.size()];
        const int b = static_cast<int>(rng_() % 26);
        if (b == x)
            continue;
        const Score gain = trySwap<4>(d, x, b, fiveGrams_);
        const double change = static_cast<double>(gain) * kModelStep;
        // From startNats 2, halfway through the steps t is 1, and a loss of 2 nats is taken with
        // probability exp(-2), about 0.14. Steps skipped because b equals x cool it too.
        const double t = startNats * (1.0 - static_cast<double>(step) / steps);
        if (change >= 0 || (t > 0 && uniform(rng_) < std::exp(change / t))) {
            std::swap(d[x], d[b]);
            s += gain;
            if (s > bestScore) {
                bestScore = s;
                best = d;
            }
        } else {
            undoSwap(d, x, b);
        }
    }
    return best;
}

std::pair<Rating, Map> AnnealSideBySide(const Valuation& valuation, std::uint32_t seed,
                                        const BreakParameters& parameters)
{
    // Must be at least 1: run(0) always fills found[0], and count - 1 is unsigned.
    const auto count = static_cast<std::size_t>(parameters.annealStarts);
    std::vector<Valuation> valuations(count, valuation);
    std::vector<std::pair<Rating, Map>> found(count);
    const auto run = [&](std::size_t k) {
        std::seed_seq streamSeed{seed, static_cast<std::uint32_t>(k + 1), 0x616eu};
        std::mt19937 stream(streamSeed);
        GeneralSearch search(valuations[k], stream, parameters);
        Map m = search.anneal(parameters.annealSteps, parameters.annealNats);
        // Braces evaluate left to right, so m is stored after polish has changed it and matches
        // its rating.
        found[k] = {search.polish(m), m};
    };
    RunSideBySide(count - 1, static_cast<unsigned>(parameters.threads), [&] { run(0); },
                  [&](std::size_t k) { run(k + 1); });
    // max_element keeps the first of equals, so the order in which runs finish does not matter.
    return *std::max_element(found.begin(), found.end(),
                             [](const auto& x, const auto& y) { return x.first.total() < y.first.total(); });
}

}  // namespace valtrin::breaker
