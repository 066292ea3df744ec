// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layout.h"

#include <array>

namespace valtrin {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A no-break space (Windows-1252 A0) is what groups copied from a web page
// stand apart by.
bool isGroupSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\xA0'; }

// Runs of letters longer than this on average are lines, not words (German
// prose averages about six letters a word; a sentence of long compounds, 12).
constexpr std::uint64_t kLongestMeanWord = 20;

// Ciphertexts copied from elsewhere come in groups of other sizes too (four,
// six, ten). Read as words they break into nonsense; but prose has words of
// one length side by side too (one word in eight has its neighbour's length),
// so a size other than five needs this many full groups: of 4 million runs of
// six words in the training novels, 77 had one length from four to ten.
constexpr std::uint32_t kGroupLeast = 4, kGroupMost = 10;
constexpr std::size_t kOtherGroupsLeast = 6;
// Typed by hand from paper, a group may lose or gain a letter; read as
// words, the whole text broke into nonsense. From this many runs, one in ten
// (rounded up) may be of another length: of 3.8 million runs of ten words in
// the training novels, 19 had eight of their first nine of one length.
constexpr std::size_t kMostlyGroupsLeast = 10;

}  // namespace

std::vector<std::uint32_t> LetterRuns(std::string_view text)
{
    std::vector<std::uint32_t> runs;
    std::uint32_t run = 0;
    for (char c : text) {
        if (isLetter(c)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.push_back(run);
    return runs;
}

Layout DetectLayout(std::string_view text)
{
    std::vector<std::uint32_t> runs;
    std::uint32_t run = 0;
    bool signBetween = false, sign = false;  // a divider other than spaces and line breaks
    for (char c : text) {
        if (isLetter(c)) {
            if (run == 0 && !runs.empty())
                signBetween |= sign;
            ++run;
            sign = false;
        } else {
            // Control characters are no cryptogram's punctuation: binary junk.
            const auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && !isGroupSpace(c)) || u == 0x7F)
                return Layout::Groups;
            if (run > 0)
                runs.push_back(run);
            run = 0;
            sign |= !isGroupSpace(c);
        }
    }
    if (run > 0)
        runs.push_back(run);
    if (runs.size() < 2)
        return Layout::Groups;
    // The groups' size: the commonest length from four to ten (five where
    // it ties). A last run shorter than it ends a group; other runs of
    // another length are off.
    std::array<std::size_t, kGroupMost + 1> counts{};
    std::uint64_t letters = 0;
    for (const std::uint32_t r : runs) {
        if (r <= kGroupMost)
            ++counts[r];
        letters += r;
    }
    std::uint32_t size = 5;
    for (std::uint32_t k = kGroupLeast; k <= kGroupMost; ++k)
        if (counts[k] > counts[size])
            size = k;
    const bool lastShort = runs.back() < size;
    const std::size_t full = counts[size];
    const std::size_t off = runs.size() - full - (lastShort ? 1 : 0);
    const bool exact = off == 0 && (size == 5 || full >= kOtherGroupsLeast);
    const bool mostly = runs.size() >= kMostlyGroupsLeast && off <= (runs.size() + 9) / 10;
    const bool groups = !signBetween && (exact || mostly);
    // Lines of letters broken anywhere are no words.
    const bool wordLike = letters <= kLongestMeanWord * runs.size();
    return groups || !wordLike ? Layout::Groups : Layout::Words;
}

}  // namespace valtrin
