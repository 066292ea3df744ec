// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layout.h"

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
    // Groups: every run but the last of one size, the last no longer.
    const std::uint32_t size = runs.front();
    bool groups = !signBetween && runs.back() <= size;
    std::uint64_t letters = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        groups &= i + 1 == runs.size() || runs[i] == size;
        letters += runs[i];
    }
    const std::size_t full = runs.size() - (runs.back() < size ? 1 : 0);
    groups &= size == 5 || (size >= kGroupLeast && size <= kGroupMost && full >= kOtherGroupsLeast);
    // Lines of letters broken anywhere are no words.
    const bool wordLike = letters <= kLongestMeanWord * runs.size();
    return groups || !wordLike ? Layout::Groups : Layout::Words;
}

}  // namespace valtrin
