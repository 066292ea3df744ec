// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandBreaking.h"

#include <algorithm>

namespace valtrin {

NGramCounts CountNGrams(std::string_view text, std::size_t n, std::size_t howMany)
{
    // One count for each of the 26^n runs, indexed by the run's letters in base 26.
    std::size_t size = 1;
    for (std::size_t i = 0; i < n; ++i)
        size *= 26;
    std::vector<std::int64_t> counts(size);
    NGramCounts result;
    std::size_t index = 0, inRun = 0;
    for (char c : text) {
        if (!isCapital(c))
            continue;  // group spaces and the like do not break a run
        index = (index * 26 + static_cast<std::size_t>(c - 'A')) % size;
        if (++inRun >= n) {
            ++counts[index];
            ++result.total;
        }
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < size; ++i)
        if (counts[i] > 0)
            order.push_back(i);
    // Falling counts; the index order is the alphabetical order of the runs.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    order.resize(std::min(order.size(), howMany));
    for (std::size_t i : order) {
        std::string run(n, 'A');
        for (std::size_t k = n, rest = i; k-- > 0; rest /= 26)
            run[k] = static_cast<char>('A' + rest % 26);
        result.top.emplace_back(std::move(run), counts[i]);
    }
    return result;
}

HandMapping::HandMapping()
{
    for (int c = 0; c < 26; ++c)
        plain_[c] = static_cast<char>('A' + c);
}

HandMapping HandMapping::FromRow(const Alphabet& row)
{
    // A row that is no permutation keeps what it can; the cipher letters left
    // over take the plain letters left over, in order.
    std::array<char, 26> plain{};
    std::uint32_t used = 0;
    for (int k = 0; k < 26; ++k)
        if (isCapital(row[k]) && !plain[row[k] - 'A']) {
            plain[row[k] - 'A'] = static_cast<char>('A' + k);
            used |= 1u << k;
        }
    int next = 0;
    for (char& p : plain) {
        if (p)
            continue;
        while ((used >> next) & 1u)
            ++next;
        p = static_cast<char>('A' + next);
        used |= 1u << next;
    }
    HandMapping m;
    m.plain_ = plain;
    return m;
}

void HandMapping::assign(char cipher, char plain)
{
    const int c = cipher - 'A';
    const auto other = std::find(plain_.begin(), plain_.end(), plain);
    *other = plain_[c];
    plain_[c] = plain;
    byHand_ |= 1u << c;
}

Alphabet HandMapping::row() const
{
    Alphabet row{};
    for (int c = 0; c < 26; ++c)
        row[plain_[c] - 'A'] = static_cast<char>('A' + c);
    return row;
}

std::string HandMapping::decrypt(std::string_view ciphertext) const
{
    std::string out(ciphertext);
    for (char& ch : out)
        if (isCapital(ch))
            ch = plain_[ch - 'A'];
    return out;
}

}  // namespace valtrin
