// SPDX-License-Identifier: GPL-3.0-or-later
#include "Frequency.h"

#include <algorithm>
#include <numeric>

namespace valtrin {

// Counts a text's capitals, ranks the letters by those counts and writes shares as per cent text,
// in integer arithmetic throughout, so shares are cut off and not rounded.
Counts CountLetters(std::string_view text)
{
    Counts counts{};
    for (char c : text)
        if (isCapital(c))
            ++counts[c - 'A'];
    return counts;
}

Ranking RankLetters(const Counts& counts)
{
    std::array<int, 26> order;
    std::iota(order.begin(), order.end(), 0);
    // The indices start in alphabetical order, so stability alone settles ties; a plain sort could
    // swap equal letters.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counts[a] > counts[b]; });
    Ranking r;
    for (int k = 0; k < 26; ++k) {
        r.letters[k] = static_cast<char>('A' + order[k]);
        r.counts[k] = counts[order[k]];
    }
    return r;
}

std::int64_t PercentOf(std::int64_t count, std::int64_t total)
{
    if (total <= 0)
        return 0;
    // Multiplying first keeps the two decimals: 1 of 6 gives 10000 / 6 = 1666, where dividing
    // first would give 0.
    return static_cast<std::int64_t>(count) * 10000 / total;
}

std::string PercentLine(std::int64_t count, std::int64_t total, std::string_view decimalSeparator)
{
    const std::int64_t t = PercentOf(count, total);
    std::string number = std::to_string(t / 100);
    const int fraction = static_cast<int>(t % 100);
    if (fraction != 0) {
        number.append(decimalSeparator);
        // The tens digit is written even when zero: 1205 becomes 12,05, while 1250 becomes 12,5.
        number.push_back(static_cast<char>('0' + fraction / 10));
        if (fraction % 10 != 0)
            number.push_back(static_cast<char>('0' + fraction % 10));
    }
    return "~ " + number + " %";
}

}  // namespace valtrin
