#include "HandBreaking.h"

#include <algorithm>
#include <map>

#include "Frequency.h"

namespace valtrin {

NGramCounts CountNGrams(std::string_view text, std::size_t n, std::size_t howMany)
{
    std::map<std::string, std::int64_t> counts;
    std::string window;
    NGramCounts result;
    for (char c : text) {
        if (!isCapital(c))
            continue;  // group spaces and the like do not break a run
        window.push_back(c);
        if (window.size() > n)
            window.erase(window.begin());
        if (window.size() == n) {
            ++counts[window];
            ++result.total;
        }
    }
    result.top.assign(counts.begin(), counts.end());
    std::stable_sort(result.top.begin(), result.top.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (result.top.size() > howMany)
        result.top.resize(howMany);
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

Letters CipherLettersByCount(std::string_view text) { return RankLetters(CountLetters(text)).letters; }

}  // namespace valtrin
