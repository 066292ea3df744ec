// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordPatterns.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "../Lexicon.h"

namespace valtrin::breaker {

namespace {

// A word's length and pattern of repeats: each letter as the index of its
// first occurrence.
std::string PatternOf(const std::uint8_t* letters, std::size_t n)
{
    // Equal patterns mean equal lengths too, as the string has one byte a letter. HXPFYYFR gives 0
    // 1 2 3 4 4 3 7: the second Y points back to place 4, the second F to place 3.
    std::string pattern(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j <= i; ++j)
            if (letters[j] == letters[i]) {
                pattern[i] = static_cast<char>(j);
                break;
            }
    return pattern;
}

}  // namespace

std::int64_t WordPatterns::Slot::leastCost() const
{
    // The list is sorted by cost, so its front is the cheapest reading; with an empty list only
    // the unknown reading is left. No reading of the slot costs less than this, which lets
    // search() cut branches on it.
    const std::int64_t known = words->empty() ? unknownCost : words->front()->cost;
    return count * std::min(known, unknownCost);
}

WordPatterns::WordPatterns(const LetterCodes& text, const std::vector<WordSpan>& words,
                           const BreakParameters& parameters, std::int32_t unknownLetterCost)
    : parameters_(parameters)
{
    std::map<std::string, std::int64_t> counts;  // each distinct word, its letters as bytes
    // A word holding letters the cipher kept has no pattern of its own here.
    for (const WordSpan& w : words)
        if (w.kept == 0)
            ++counts[std::string(text.begin() + w.start, text.begin() + w.start + w.length)];
    // The lexicon's words of the patterns the text has, in one pass over it,
    // cheapest first.
    std::uint64_t lengths = 0;
    for (const auto& [word, count] : counts) {
        // Indexing creates an empty list for the pattern, so the pass below collects words for
        // these patterns alone and at() later finds each one.
        candidates_[PatternOf(reinterpret_cast<const std::uint8_t*>(word.data()), word.size())];
        // One bit a length spares most lexicon words the pattern lookup. Words of 64 letters or
        // more set no bit, since the shift would be undefined; their lists stay empty and they are
        // read as unknown.
        lengths |= word.size() < 64 ? 1ull << word.size() : 0;
    }
    for (const LexiconWord& w : LexiconWords())
        if (w.letters.size() < 64 && (lengths >> w.letters.size() & 1u))
            if (const auto found = candidates_.find(PatternOf(w.letters.data(), w.letters.size())); found != candidates_.end())
                found->second.push_back(&w);
    // search() stops at the first word that costs too much, so it relies on this order.
    for (auto& [pattern, list] : candidates_)
        std::stable_sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->cost < y->cost; });
    std::vector<Slot> open;
    for (auto& [word, count] : counts) {
        const std::vector<std::uint8_t> cipher(word.begin(), word.end());
        // The slot points into candidates_, whose lists must not change from here on.
        Slot s{cipher, count, &candidates_.at(PatternOf(cipher.data(), cipher.size())),
               static_cast<std::int64_t>(cipher.size()) * unknownLetterCost};
        open.push_back(std::move(s));
    }
    // The most constrained first: each next word shares the most letters with
    // those before it, then has the fewest readings, then is the longest.
    std::uint32_t placed = 0;
    while (!open.empty()) {
        const auto rank = [&](const Slot& s) {
            std::uint32_t letters = 0;
            for (auto c : s.cipher)
                letters |= 1u << c;
            // Negated counts make the minimum the slot sharing most letters. At first nothing is
            // placed, so the fewest readings decide.
            return std::make_tuple(-static_cast<int>(CountBits(letters & placed)), s.words->size(), -static_cast<long>(s.cipher.size()));
        };
        const auto next = std::min_element(open.begin(), open.end(), [&](const Slot& a, const Slot& b) { return rank(a) < rank(b); });
        for (auto c : next->cipher)
            placed |= 1u << c;
        slots_.push_back(std::move(*next));
        open.erase(next);
    }
    // The extra last entry stays 0, for a reading with no slots left. Least costs of 5, 3 and 4
    // give 12, 7, 4, 0.
    boundFrom_.assign(slots_.size() + 1, 0);
    for (std::size_t i = slots_.size(); i-- > 0;)
        boundFrom_[i] = boundFrom_[i + 1] + slots_[i].leastCost();
    // Zero would mean plain letter A, so unset entries need their own value.
    map_.fill(kUnset);
}

std::vector<Map> WordPatterns::readings()
{
    if (!slots_.empty())
        search(0, 0);
    std::vector<Map> maps;
    for (const Reading& r : best_)
        maps.push_back(r.map);
    return maps;
}

void WordPatterns::keep(std::int64_t cost)
{
    const auto kept = static_cast<std::size_t>(parameters_.patternReadings);
    best_.push_back({cost, map_});
    std::stable_sort(best_.begin(), best_.end(), [](const Reading& a, const Reading& b) { return a.cost < b.cost; });
    if (best_.size() > kept)
        best_.pop_back();
}

void WordPatterns::search(std::size_t depth, std::int64_t cost)
{
    const auto kept = static_cast<std::size_t>(parameters_.patternReadings);
    // Until the list is full any cost may enter; then a reading must be cheaper than the dearest
    // one kept.
    const auto bound = [&] { return best_.size() < kept ? INT64_MAX : best_.back().cost; };
    if (cost + boundFrom_[depth] >= bound() || steps_ > parameters_.patternSteps)
        return;
    if (depth == slots_.size()) {
        keep(cost);
        return;
    }
    const Slot& s = slots_[depth];
    std::uint8_t set[26];
    for (const LexiconWord* w : *s.words) {
        const std::int64_t withIt = cost + s.count * w->cost;
        if (withIt + boundFrom_[depth + 1] >= bound())
            break;  // the rest cost more still
        // Past the step limit every pending call returns as well, leaving the readings kept so
        // far.
        if (++steps_ > parameters_.patternSteps)
            return;
        std::size_t n = 0;
        bool fits = true;
        for (std::size_t i = 0; i < s.cipher.size() && fits; ++i) {
            const std::uint8_t c = s.cipher[i], p = w->letters[i];
            if (map_[c] == kUnset) {
                // Two cipher letters may not share a plain letter.
                if (usedPlain_ >> p & 1u) {
                    fits = false;
                } else {
                    map_[c] = p;
                    usedPlain_ |= 1u << p;
                    set[n++] = c;
                }
            } else {
                fits = map_[c] == p;
            }
        }
        if (fits)
            search(depth + 1, withIt);
        // Only the letters this word set are undone, also when it failed halfway; those of earlier
        // slots stay. The plain letter's bit is cleared first, as it is looked up through map_.
        while (n > 0) {
            const std::uint8_t c = set[--n];
            usedPlain_ &= ~(1u << map_[c]);
            map_[c] = kUnset;
        }
    }
    // A name or a word the model lacks: it fixes no letter.
    search(depth + 1, cost + s.count * s.unknownCost);
}

}  // namespace valtrin::breaker
