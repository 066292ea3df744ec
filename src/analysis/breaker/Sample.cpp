// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sample.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

#include "../../cipher/Normalize.h"

namespace valtrin::breaker {

// The letters the search works on: the start of the text, and short contexts
// of the letters that occur only later, so that every letter has its say.
std::string SampleLetters(std::string_view letters, std::size_t head, const BreakParameters& parameters)
{
    if (letters.size() <= head)
        return std::string(letters);
    std::string searched(letters.substr(0, head));
    std::array<bool, 26> seen{};
    for (char c : searched)
        seen[c - 'A'] = true;
    const auto context = static_cast<std::size_t>(parameters.contextLetters);
    std::array<int, 26> taken{};
    std::size_t covered = head;  // no stretch of the text is taken twice
    for (std::size_t i = head; i < letters.size(); ++i) {
        const int c = letters[i] - 'A';
        if (seen[c] || taken[c] >= parameters.contextsPerLetter)
            continue;
        ++taken[c];
        const std::size_t from = std::max(covered, i - context);
        const std::size_t to = std::min(letters.size(), i + context + 1);
        searched.append(letters.substr(from, to - from));
        covered = to;
    }
    return searched;
}

// The words of a word-divided text that lie wholly within its first `head` letters.
std::vector<WordSpan> WordsWithin(const std::vector<WordSpan>& words, std::size_t head)
{
    std::vector<WordSpan> within;
    for (const WordSpan& w : words)
        if (w.start + w.length <= head)
            within.push_back(w);
    return within;
}

std::vector<bool> RepeatedLetters(std::string_view letters, std::size_t run)
{
    run = std::clamp<std::size_t>(run, 1, BreakParameters::kRepeatedRunMost);
    const std::uint64_t mask = (std::uint64_t{1} << (5 * run)) - 1;
    std::vector<bool> repeated(letters.size(), false);
    std::unordered_set<std::uint64_t> met;
    std::uint64_t window = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        window = (window << 5 | static_cast<std::uint64_t>(letters[i] - 'A')) & mask;
        if (i + 1 >= run && !met.insert(window).second)
            std::fill(repeated.begin() + static_cast<long>(i + 1 - run), repeated.begin() + static_cast<long>(i + 1), true);
    }
    return repeated;
}

std::size_t EvidenceLetters(const std::vector<bool>& repeated, std::size_t enough)
{
    return std::min(enough, static_cast<std::size_t>(std::count(repeated.begin(), repeated.end(), false)));
}

std::string EvidenceText(std::string_view letters, const std::vector<bool>& repeated)
{
    std::string kept;
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (i >= repeated.size() || !repeated[i])
            kept += letters[i];
    return kept;
}

std::vector<WordSpan> EvidenceWords(const std::vector<WordSpan>& words, const std::vector<bool>& repeated)
{
    std::vector<WordSpan> kept;
    for (const WordSpan& w : words)
        for (std::uint32_t i = w.start; i < w.start + w.length; ++i)
            if (i >= repeated.size() || !repeated[i]) {
                kept.push_back(w);
                break;
            }
    return kept;
}

std::vector<WordSpan> EvidenceSpans(const std::vector<WordSpan>& words, const std::vector<bool>& repeated)
{
    std::vector<WordSpan> kept;
    std::uint32_t dropped = 0, at = 0;  // repeated letters before `at`
    for (const WordSpan& w : words) {
        for (; at < w.start; ++at)
            dropped += at < repeated.size() && repeated[at];
        // The letters the cipher kept stand where they stood in a word whole.
        WordSpan span = w;
        span.start -= dropped;
        span.length = 0;
        for (; at < w.start + w.length; ++at) {
            const bool evidence = at >= repeated.size() || !repeated[at];
            span.length += evidence;
            dropped += !evidence;
        }
        if (span.length != w.length)
            span.kept = 0;
        if (span.length > 0)
            kept.push_back(span);
    }
    return kept;
}

// The text's words, when it is read as divided into words.
std::vector<WordSpan> WordsOf(std::string_view ciphertext, std::optional<Layout> layout)
{
    std::vector<WordSpan> words;
    if (layout.value_or(DetectLayout(ciphertext)) != Layout::Words)
        return words;
    // Letters a-z and A-Z are the cipher's; a letter it does not replace
    // (Ä, ß, é: one that stands for plain letters) stays in its word as
    // those letters, as many as a word can hold. All else divides.
    std::uint32_t letters = 0;
    WordSpan word;
    bool inWord = false;
    const auto end = [&] {
        if (inWord && word.length > 0)
            words.push_back(word);
        inWord = false;
    };
    std::string spelt;
    for (const char c : ciphertext) {
        const bool cipher = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        spelt.clear();
        if (!cipher && (c < '0' || c > '9'))
            AppendPlainLetters(c, spelt);
        const bool kept = !spelt.empty() && spelt.size() <= 2 && (!inWord || word.kept < WordSpan::kKeptMost);
        if (!cipher && !kept) {
            end();
            continue;
        }
        if (!inWord) {
            word = WordSpan{letters, 0};
            inWord = true;
        }
        if (cipher) {
            ++word.length;
            ++letters;
            continue;
        }
        word.keptBefore[word.kept] = static_cast<std::uint8_t>(std::min<std::uint32_t>(word.length, 255));
        word.keptLetters[word.kept] = {static_cast<std::uint8_t>(spelt[0] - 'A'),
                                       static_cast<std::uint8_t>(spelt.size() > 1 ? spelt[1] - 'A' : 26)};
        ++word.kept;
    }
    end();
    return words;
}

}  // namespace valtrin::breaker
