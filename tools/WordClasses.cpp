// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "analysis/LanguageModel.h"

namespace {

// Also the row stride of the flat class tables below; a class number must fit in one char, as the
// result stores it that way.
constexpr int C = valtrin::kWordClasses;

// Emptied cells count as 0, the limit of x log x; without the test, 0 times log 0 would give NaN
// and spoil every comparison of gains.
double xlogx(double x) { return x > 0 ? x * std::log(x) : 0; }

struct Neighbour {
    std::int32_t word;
    double count;
};

// Each word's neighbours on one side with how often, from the pairs as
// first << 32 | second (sorted, so the same on every run).
std::vector<std::vector<Neighbour>> neighbours(std::vector<std::uint64_t> pairs, std::size_t words)
{
    // Sorting brings equal pairs together, so the length of a run is the pair's count: 5 << 32 | 7
    // three times over gives word 5 the neighbour {7, 3}.
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::vector<Neighbour>> out(words);
    for (std::size_t i = 0; i < pairs.size();) {
        std::size_t j = i;
        while (j < pairs.size() && pairs[j] == pairs[i])
            ++j;
        out[pairs[i] >> 32].push_back({static_cast<std::int32_t>(pairs[i] & 0xFFFFFFFF), static_cast<double>(j - i)});
        i = j;
    }
    return out;
}

}  // namespace

// Groups words by greedy exchange: each pass takes every word that has neighbours out of its class
// and puts it where the class pairs tell most about each other. Returns one byte per word with its
// class, then C * C signed bytes of scaled log ratios, row by first class. Entries of the sequence
// that are not negative serve as indices and must be below `words`.
std::string WordClasses(const std::vector<std::int32_t>& sequence, std::size_t words, int passes)
{
    std::vector<std::uint64_t> forward, backward;
    std::vector<double> count(words);
    for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
        const std::int64_t a = sequence[i], b = sequence[i + 1];
        // A negative entry breaks the chain: 4, -1, 9 yields no pair at all, and 4 and 9 are not
        // joined over the gap.
        if (a < 0 || b < 0)
            continue;
        forward.push_back(static_cast<std::uint64_t>(a) << 32 | static_cast<std::uint64_t>(b));
        backward.push_back(static_cast<std::uint64_t>(b) << 32 | static_cast<std::uint64_t>(a));
        count[static_cast<std::size_t>(a)] += 1;
    }
    // Taken before the move below empties `forward`.
    const double total = static_cast<double>(forward.size());
    const auto right = neighbours(std::move(forward), words), left = neighbours(std::move(backward), words);
    // What stands beside itself (DIE DIE) is counted apart from the other
    // neighbours, as it moves with the word.
    std::vector<double> self(words), asFirst(words), asSecond(words);
    for (std::size_t w = 0; w < words; ++w) {
        for (const Neighbour& n : right[w]) {
            asFirst[w] += n.count;
            if (n.word == static_cast<std::int32_t>(w))
                self[w] = n.count;
        }
        for (const Neighbour& n : left[w])
            asSecond[w] += n.count;
    }
    std::vector<std::int32_t> order(words);
    std::iota(order.begin(), order.end(), 0);
    // Ties keep the order of word numbers, so the start and the result are repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return count[a] > count[b]; });
    // The C - 1 most frequent words start in classes of their own, the rest
    // dealt out over them.
    std::vector<int> cls(words);
    for (std::size_t r = 0; r < words; ++r)
        cls[order[r]] = r < C ? static_cast<int>(r) : C - 1 - static_cast<int>(r % (C - 1));
    // Cell a * C + b counts class a followed by class b; `first` holds the row sums and `second`
    // the column sums, and every move has to keep all three in step.
    std::vector<double> pair(C * C), first(C), second(C);
    for (std::size_t w = 0; w < words; ++w) {
        for (const Neighbour& n : right[w])
            pair[cls[w] * C + cls[n.word]] += n.count;
        first[cls[w]] += asFirst[w];
        second[cls[w]] += asSecond[w];
    }
    // The current word's neighbour counts by class. They are all zero between words, so a zero
    // marks a class not yet noted in the lists.
    std::vector<double> r(C), l(C);
    std::vector<int> rightClasses, leftClasses;
    for (int pass = 0; pass < passes; ++pass) {
        int moved = 0;
        for (const std::int32_t w : order) {
            if (asFirst[w] + asSecond[w] == 0)
                continue;
            rightClasses.clear();
            leftClasses.clear();
            for (const Neighbour& n : right[w])
                if (n.word != w) {
                    if (r[cls[n.word]] == 0)
                        rightClasses.push_back(cls[n.word]);
                    r[cls[n.word]] += n.count;
                }
            for (const Neighbour& n : left[w])
                if (n.word != w) {
                    if (l[cls[n.word]] == 0)
                        leftClasses.push_back(cls[n.word]);
                    l[cls[n.word]] += n.count;
                }
            // Adds or takes away the word's counts at class k. Both calls for a word rely on the
            // same r and l, so these may be cleared only after the second.
            const auto shift = [&](int k, double sign) {
                for (int c : rightClasses)
                    pair[k * C + c] += sign * r[c];
                for (int c : leftClasses)
                    pair[c * C + k] += sign * l[c];
                pair[k * C + k] += sign * self[w];
                first[k] += sign * asFirst[w];
                second[k] += sign * asSecond[w];
            };
            const int from = cls[w];
            // With the word taken out first, its old class is weighed on the same terms as the
            // others.
            shift(from, -1);
            // The gain in sum n(a,b) log n(a,b) - sum n(a) log n(a) - sum n(b) log n(b).
            int best = from;
            double bestGain = -1e300;
            for (int k = 0; k < C; ++k) {
                // The diagonal cell takes right, left and self counts at once, so the loops below
                // skip k. Going from 2 to 3 there gains 3 log 3 - 2 log 2, about 1.91.
                double gain = xlogx(pair[k * C + k] + r[k] + l[k] + self[w]) - xlogx(pair[k * C + k]);
                for (int c : rightClasses)
                    if (c != k)
                        gain += xlogx(pair[k * C + c] + r[c]) - xlogx(pair[k * C + c]);
                for (int c : leftClasses)
                    if (c != k)
                        gain += xlogx(pair[c * C + k] + l[c]) - xlogx(pair[c * C + k]);
                gain -= xlogx(first[k] + asFirst[w]) - xlogx(first[k]) + xlogx(second[k] + asSecond[w]) - xlogx(second[k]);
                // The margin keeps rounding noise from deciding; among equal gains the lowest
                // class number stays.
                if (gain > bestGain + 1e-9) {
                    bestGain = gain;
                    best = k;
                }
            }
            moved += best != from;
            cls[w] = best;
            shift(best, 1);
            for (int c : rightClasses)
                r[c] = 0;
            for (int c : leftClasses)
                l[c] = 0;
        }
        std::fprintf(stderr, "Wortklassen: Durchgang %d, %d Woerter verschoben\n", pass + 1, moved);
    }
    std::string out;
    for (std::size_t w = 0; w < words; ++w)
        out.push_back(static_cast<char>(cls[w]));
    for (int a = 0; a < C; ++a)
        for (int b = 0; b < C; ++b) {
            // How much likelier b is after a than anywhere: 4 of 10 followers against 20 of 100
            // overall gives 2. A class without counts gives 1, stored as 0.
            const double lift = first[a] > 0 && second[b] > 0 ? pair[a * C + b] / first[a] / (second[b] / total) : 1;
            // A pair never seen has no logarithm and gets the lowest value stored, -127.
            const double q = lift > 0 ? std::round(std::log(lift) / valtrin::kModelStep) : -127;
            out.push_back(static_cast<char>(static_cast<std::int8_t>(std::clamp(q, -127.0, 127.0))));
        }
    return out;
}
