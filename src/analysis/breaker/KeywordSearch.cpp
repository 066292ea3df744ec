// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeywordSearch.h"

#include <algorithm>

#include "OwnSearches.h"

namespace valtrin::breaker {

KeyState KeyStateOf(std::string_view keyword, int position)
{
    KeyState st;
    st.keyword = CapitalCodes(keyword);
    st.position = position;
    return st;
}

KeywordSearch::KeywordSearch(Valuation& valuation, std::mt19937& rng, const BreakParameters& parameters)
    : valuation_(valuation), rng_(rng), parameters_(parameters)
{
}

void KeywordSearch::rate(KeyState& st, Score mustBeat, Score wordsNear)
{
    const RowNamer& namer = valuation_.namer();
    const Score cheapestName = namer.wordCost() + namer.letterCost();
    // Its words gain at most wordsGainNats on `wordsNear`: letters that cannot
    // beat `mustBeat` even so are not read as words.
    Score lettersAtLeast = Valuation::kAnyLetters;
    if (mustBeat != kNothingToBeat && wordsNear != Valuation::kUnread)
        lettersAtLeast = mustBeat + cheapestName - wordsNear - valuation_.wordsGainMost();
    const Rating r = valuation_.rating(st.row(), lettersAtLeast);
    st.score = r.letters;
    st.wordScore = r.words;
    if (st.score + st.wordScore - cheapestName <= mustBeat)
        st.name = namer.byLetters(st.keyword.size());
    else
        st.name = namer.name(st.keyword.data(), st.keyword.size());
}

KeyState KeywordSearch::project(const Alphabet& row)
{
    KeyState best;
    best.score = -1;
    for (int p = 0; p < 26; ++p) {
        const Alphabet mixed = MixedAt(row, p);
        for (std::size_t len = 0; len <= kKeywordFormMaxLength; ++len) {
            KeyState st = KeyStateOf(std::string_view(mixed.data(), len), p);
            rate(st, best.score < 0 ? kNothingToBeat : best.value(), best.wordScore);
            if (best.score < 0 || st.value() > best.value())
                best = std::move(st);
        }
    }
    return best;
}

void KeywordSearch::climb(KeyState& st)
{
    KeyState cand;  // reused, so that trying a move allocates nothing
    cand.keyword.reserve(32);
    for (bool improved = true; improved;) {
        improved = false;
        KeyState next = st;
        const auto consider = [&](int position) {
            cand.position = position;
            rate(cand, next.value(), next.wordScore);
            if (cand.value() > next.value())
                next = cand;
        };
        const auto from = [&] { cand.keyword.assign(st.keyword.begin(), st.keyword.end()); };
        from();
        for (int p = 0; p < 26; ++p)
            if (p != st.position)
                consider(p);
        bool used[26] = {};
        for (auto k : st.keyword)
            used[k] = true;
        const std::size_t len = st.keyword.size();
        const auto at = [](std::size_t i) { return static_cast<long>(i); };
        for (std::size_t i = 0; i <= len; ++i) {
            for (std::uint8_t c = 0; c < 26; ++c) {
                if (used[c])
                    continue;
                if (len < kKeywordFormMaxLength) {
                    from();
                    cand.keyword.insert(cand.keyword.begin() + at(i), c);
                    consider(st.position);
                }
                if (i < len) {
                    from();
                    cand.keyword[i] = c;
                    consider(st.position);
                }
            }
            if (i < len) {
                from();
                cand.keyword.erase(cand.keyword.begin() + at(i));
                consider(st.position);
                for (std::size_t j = i + 1; j < len; ++j) {
                    from();
                    std::swap(cand.keyword[i], cand.keyword[j]);
                    consider(st.position);
                }
            }
        }
        if (next.value() > st.value()) {
            st = std::move(next);
            improved = true;
        }
    }
}

// The shortest keyword at a position whose row decrypts the text as this row
// does: letters the text lacks may take any place, so they fill the tail in
// order where they can. False when it is longer than the longest keyword
// searched.
bool KeywordSearch::shortestKeywordAt(const Alphabet& row, int position, std::vector<std::uint8_t>& keyword) const
{
    const Alphabet letters = MixedAt(row, position);
    std::array<std::uint8_t, 26> mixed{};
    for (int i = 0; i < 26; ++i)
        mixed[i] = static_cast<std::uint8_t>(letters[i] - 'A');
    const auto inText = [&](int c) { return valuation_.count(c) > 0; };
    std::array<std::uint8_t, 26> pool{};  // the cipher letters the text lacks, ascending
    std::size_t poolSize = 0;
    for (int c = 0; c < 26; ++c)
        if (!inText(c))
            pool[poolSize++] = static_cast<std::uint8_t>(c);
    // The row's own keyword, unless a shorter one decrypts alike.
    const std::size_t own = KeywordLengthAt(row, position);
    for (std::size_t len = 0; len <= kKeywordFormMaxLength; ++len) {
        if (len == own) {
            keyword.assign(mixed.begin(), mixed.begin() + static_cast<long>(len));
            return true;
        }
        // The tail from len on: the text's letters as they stand, the
        // others the smallest that keep it ascending.
        std::array<bool, 26> taken{};
        bool ok = true;
        int last = -1;
        for (std::size_t i = len; i < 26 && ok; ++i) {
            if (inText(mixed[i])) {
                ok = mixed[i] > last;
                last = mixed[i];
            } else {
                int next = 26;  // the next letter of the text in the tail
                for (std::size_t j = i + 1; j < 26; ++j)
                    if (inText(mixed[j])) {
                        next = mixed[j];
                        break;
                    }
                ok = false;
                for (std::size_t k = 0; k < poolSize; ++k)
                    if (!taken[k] && pool[k] > last && pool[k] < next) {
                        taken[k] = true;
                        last = pool[k];
                        ok = true;
                        break;
                    }
            }
        }
        if (!ok)
            continue;
        // The keyword: the text's letters as they stand, the rest of the
        // lacking letters in order.
        keyword.clear();
        std::size_t k = 0;
        for (std::size_t i = 0; i < len; ++i) {
            if (inText(mixed[i])) {
                keyword.push_back(mixed[i]);
            } else {
                while (taken[k])
                    ++k;
                taken[k] = true;
                keyword.push_back(pool[k]);
            }
        }
        // Its last letters may already run on into the tail.
        keyword.resize(KeywordLengthAt(KeywordRow(keyword.data(), keyword.size(), position), position));
        return true;
    }
    return false;
}

void KeywordSearch::climbRowSwaps(KeyState& st)
{
    KeyState cand;
    cand.position = st.position;
    if (shortestKeywordAt(st.row(), st.position, cand.keyword)) {
        rate(cand);
        if (cand.value() > st.value())
            st = cand;
    }
    const auto& present = valuation_.present();
    for (bool improved = true; improved;) {
        improved = false;
        const Alphabet row = st.row();
        KeyState next = st;
        for (std::size_t a = 0; a < present.size(); ++a)
            for (int b = 0; b < 26; ++b) {
                const int x = present[a];
                if (b == x || valuation_.rank(b) < a)
                    continue;
                Alphabet r = row;
                // Cipher letters x and b trade their plain letters.
                for (auto& c : r)
                    if (c == 'A' + x)
                        c = static_cast<char>('A' + b);
                    else if (c == 'A' + b)
                        c = static_cast<char>('A' + x);
                if (!shortestKeywordAt(r, st.position, cand.keyword))
                    continue;
                cand.position = st.position;
                rate(cand, next.value(), next.wordScore);
                if (cand.value() > next.value())
                    next = cand;
            }
        if (next.value() > st.value()) {
            st = std::move(next);
            climb(st);
            improved = true;
        }
    }
}

KeyState KeywordSearch::kicked(const KeyState& best)
{
    KeyState st = best;
    const int changes = 1 + static_cast<int>(rng_() % static_cast<unsigned>(parameters_.keywordKickChangesMost));
    for (int k = 0; k < changes; ++k) {
        bool used[26] = {};
        for (auto c : st.keyword)
            used[c] = true;
        std::uint8_t c = static_cast<std::uint8_t>(rng_() % 26);
        while (used[c])
            c = static_cast<std::uint8_t>((c + 1) % 26);
        const std::size_t len = st.keyword.size();
        const unsigned kind = rng_() % 4;
        if (kind == 0 && len > 0)
            st.keyword[rng_() % len] = c;
        else if (kind == 1 && len < kKeywordFormMaxLength)
            st.keyword.insert(st.keyword.begin() + static_cast<long>(rng_() % (len + 1)), c);
        else if (kind == 2 && len > 0)
            st.keyword.erase(st.keyword.begin() + static_cast<long>(rng_() % len));
        else if (len > 1)
            std::swap(st.keyword[rng_() % len], st.keyword[rng_() % len]);
    }
    return st;
}

void KeywordSearch::kick(KeyState& best, int rounds, int patience)
{
    // Rounds are climbed side by side, each kicked from the best keyword so
    // far: those after one that finds a better keyword are kicked again from
    // it, the random stream wound back to where they began, so the rounds are
    // the ones a single thread would try.
    const auto threads = static_cast<int>(ThreadsFor(static_cast<unsigned>(parameters_.threads)));
    int since = 0;  // rounds since the last better keyword
    for (int round = 0; round < rounds && since < patience;) {
        const auto batch = static_cast<std::size_t>(std::min({threads, rounds - round, patience - since}));
        std::vector<std::mt19937> streams;  // as each round began
        std::vector<KeyState> tried;
        for (std::size_t k = 0; k < batch; ++k) {
            streams.push_back(rng_);
            tried.push_back(kicked(best));
        }
        EachOnOwnSearches(batch, valuation_, parameters_, [&](std::size_t k, OwnSearches& own) {
            own.keywords.rate(tried[k]);
            own.keywords.climb(tried[k]);
        });
        for (std::size_t k = 0; k < batch; ++k) {
            ++round, ++since;
            if (tried[k].value() > best.value()) {
                best = std::move(tried[k]);
                since = 1;  // the better round itself, as one thread counts it
                if (k + 1 < batch)
                    rng_ = streams[k + 1];
                break;
            }
        }
    }
}

}  // namespace valtrin::breaker
