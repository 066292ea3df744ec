// SPDX-License-Identifier: GPL-3.0-or-later
#include "Breaker.h"

#include <algorithm>
#include <future>
#include <limits>
#include <random>
#include <system_error>

#include "../cipher/Normalize.h"
#include "../cipher/Substitution.h"
#include "LanguageModel.h"
#include "breaker/GeneralSearch.h"
#include "breaker/GeneralStarts.h"
#include "breaker/Judgement.h"
#include "breaker/KeywordSearch.h"
#include "breaker/OwnSearches.h"
#include "breaker/Sample.h"
#include "breaker/SideBySide.h"
#include "breaker/WordCandidates.h"

namespace valtrin {

using namespace breaker;

namespace {

// A list to search keywords in: none when it is empty.
const WordList* WithWords(const WordList* words) { return words && words->size() > 0 ? words : nullptr; }

// The best general answer and the best keyword answer, as the stages of
// BreakCipher leave them.
struct Answers {
    GeneralAnswer general;  // with the general search's best climbs
    KeyState key;
    std::size_t judged = 0;  // letters they are valued on
    LetterCodes judgedText;  // those letters
    // Each answer is worth its score less the cost of naming its alphabet: a
    // keyword row has far fewer free choices to fit a short text by chance.
    Score generalValue() const { return general.rating.total() - general.cost; }
    bool keywordWins() const { return key.value() >= generalValue(); }
};

class Breaker {
public:
    Breaker(std::string_view letters, std::vector<WordSpan> divisions, const WordList* words,
            const BreakParameters& parameters, std::uint32_t seed)
        : p_(parameters), letters_(letters), divisions_(std::move(divisions)),
          words_(WithWords(words)),
          sample_(SampleLetters(letters, static_cast<std::size_t>(p_.searchLetters), p_)),
          valuation_(sample_, words, p_), seed_(seed), rng_(seed), namingRng_(seed), general_(valuation_, rng_, p_),
          keywords_(valuation_, rng_, p_), n_(valuation_.size()), short_(n_ < static_cast<std::size_t>(p_.shortText))
    {
        for (char c : letters)
            cipherPresent_[c - 'A'] = true;
        valuation_.divide(WordsWithin(divisions_, static_cast<std::size_t>(p_.searchLetters)));
    }

    bool wordDivided() const { return !divisions_.empty(); }

    // A list read while the general search ran.
    void useWords(const WordList* words)
    {
        words_ = WithWords(words);
        valuation_.useWords(words);
    }

    // The answer read as a run of German words (on the letters it is
    // checked on): what that reading costs, in nats a letter.
    double WordNats(const std::string& plain) const
    {
        return valuation_.wordNats(CapitalCodes(std::string_view(plain).substr(0, static_cast<std::size_t>(p_.checkLetters))));
    }

    // General alphabets: independent starts side by side (GeneralStarts).
    void searchGeneral(Answers& a)
    {
        a.general = GeneralStarts(valuation_, general_, wordDivided(), seed_, p_).run();
    }

    // Keyword alphabets near the best general answers: the best answer's
    // and each of the best climbs' nearest keyword row, each climbed once,
    // side by side.
    void searchKeywords(Answers& a)
    {
        std::vector<Alphabet> starts{RowOfMap(a.general.map)};
        for (const auto& [s, d] : a.general.optima)
            starts.push_back(RowOfMap(d));
        std::vector<KeyState> nearest(starts.size());
        EachOnOwnSearches(starts.size(), valuation_, p_,
                          [&](std::size_t k, OwnSearches& own) { nearest[k] = own.keywords.project(starts[k]); });
        std::vector<std::size_t> climbs;  // the first of each nearest row
        for (std::size_t k = 0; k < nearest.size(); ++k)
            if (std::none_of(climbs.begin(), climbs.end(), [&](std::size_t j) { return nearest[j].row() == nearest[k].row(); }))
                climbs.push_back(k);
        EachOnOwnSearches(climbs.size(), valuation_, p_,
                          [&](std::size_t k, OwnSearches& own) { own.keywords.climb(nearest[climbs[k]]); });
        a.key = std::move(nearest[0]);
        for (std::size_t k = 1; k < climbs.size(); ++k)
            if (nearest[climbs[k]].value() > a.key.value())
                a.key = std::move(nearest[climbs[k]]);
    }

    // A long text that reads like German under a short keyword needs no word
    // list, nor one that a general alphabet explains far better than any
    // keyword (a listed word saves less than the margin).
    bool settled(const Answers& a)
    {
        if (short_)
            return false;
        const double german = NextLetterLevel(p_.settledNats) * static_cast<double>(n_ - 3);
        const Score margin = p_.settledGeneralLetters * valuation_.namer().letterCost();
        // German's level is set on letters running on, each after the three
        // before it; the rating reads them otherwise (after four, or word by word).
        const Score keyLetters = valuation_.runningLetters(MapOfRow(a.key.row()));
        const Score generalLetters = valuation_.runningLetters(a.general.map);
        return (a.keywordWins() && static_cast<double>(keyLetters) >= german
                && ShortestKeywordLength(valuation_.namer().alikeRow(a.key.row(), plainUsed(a.key.row()), namingRng_))
                       <= static_cast<std::size_t>(p_.settledKeywordLength))
               || (a.generalValue() - a.key.value() > margin
                   && static_cast<double>(generalLetters) >= german);
    }

    // A general answer that no keyword row builds, on a text long enough
    // for the general search to be right: the keyword stages that follow
    // were never seen to change such an answer (noKeywordFormFrom).
    bool generalOnly(const Answers& a) const
    {
        if (p_.noKeywordFormFrom <= 0 || n_ < static_cast<std::size_t>(p_.noKeywordFormFrom))
            return false;
        std::mt19937 rng(seed_);  // not the shown row's stream: naming stays as it was
        const Alphabet row = RowOfMap(a.general.map);
        return !valuation_.namer().hasKeywordForm(row, plainUsed(row), rng);
    }

    // Keywords from the word list, tried on the first letters and rated on
    // the whole sample; on a short text whose best keyword is still no word,
    // two words whose first alone decrypts too little.
    void searchWordList(Answers& a)
    {
        if (!words_)
            return;
        Valuation probe(std::string_view(sample_).substr(0, static_cast<std::size_t>(p_.probeLetters)), words_, p_);
        probe.divide(WordsWithin(valuation_.divisions(), static_cast<std::size_t>(p_.probeLetters)));
        WordCandidates candidates(probe, *words_, p_);
        for (KeyState& st : candidates.listed(static_cast<std::size_t>(short_ ? p_.candidatesShort : p_.candidatesLong)))
            adopt(a, st);
        if (!short_ || !a.key.name.byLetters())
            return;
        KeyState pair;
        pair.score = std::numeric_limits<Score>::min() / 4;
        for (KeyState& st : candidates.twoWords(a.general.map)) {
            keywords_.rate(st);
            if (st.value() > pair.value())
                pair = std::move(st);
        }
        if (!pair.keyword.empty()) {
            keywords_.climb(pair);
            if (pair.value() > a.key.value())
                a.key = std::move(pair);
        }
    }

    // Row swaps, and for short texts random changes to the best keyword;
    // not for a keyword answer that the general one leaves far behind.
    void refineKeyword(Answers& a)
    {
        if (a.generalValue() - a.key.value() > static_cast<Score>(p_.refineGapNats / kModelStep))
            return;
        if (p_.rowSwaps)
            keywords_.climbRowSwaps(a.key);
        if (n_ < static_cast<std::size_t>(p_.keywordKickBelow))
            keywords_.kick(a.key, p_.keywordKickLetters / static_cast<int>(n_), p_.kickPatience);
    }

    // A text longer than the sample: both answers mended on more of it; a
    // text in groups longer than the words a search reads, on all its words
    // (checkAllWords).
    void checkWider(Answers& a)
    {
        a.judged = n_;
        a.judgedText = valuation_.text();
        const bool moreWords = p_.checkAllWords && !wordDivided() && n_ > static_cast<std::size_t>(p_.wordLetters);
        if (letters_.size() <= sample_.size() && !moreWords)
            return;
        const std::string judged = SampleLetters(letters_, static_cast<std::size_t>(p_.checkLetters), p_);
        BreakParameters wideParameters = p_;
        if (moreWords)
            wideParameters.wordLetters = static_cast<int>(judged.size());
        Valuation wide(judged, words_, wideParameters);
        wide.divide(WordsWithin(divisions_, static_cast<std::size_t>(p_.checkLetters)));
        std::mt19937 unused(0);  // mending draws nothing at random
        KeywordSearch keywords(wide, unused, wideParameters);
        keywords.rate(a.key);
        keywords.climb(a.key);
        a.general.rating = GeneralSearch(wide, unused, wideParameters).polish(a.general.map);
        a.general.cost = wide.generalCost();
        a.judged = wide.size();
        a.judgedText = wide.text();
    }

    // A text in groups reads each word alone, so a letter that occurs once
    // or twice may make either of two words (WENN or DENN, GAR or WAR) at
    // nearly the same value; the word before tells them apart more often.
    // The general answer's swaps of such a letter are weighed with the word
    // pairs, and the best kept while the general answer still wins.
    void weighPairs(Answers& a)
    {
        if (!p_.weighPairs || wordDivided() || !short_ || letters_.size() != n_ || a.keywordWins())
            return;
        const auto [chosen, chosenRating] = valuation_.rareExchangeWithPairs(a.general.map, a.general.rating);
        if (chosenRating.total() - a.general.cost > a.key.value()) {
            a.general.map = chosen;
            a.general.rating = chosenRating;
        }
    }

    BreakResult result(const Answers& a);

private:
    void adopt(Answers& a, KeyState& st)
    {
        keywords_.rate(st);
        if (st.value() > a.key.value())
            a.key = std::move(st);
    }
    // Plain letter k occurs in the text when its cipher letter does.
    std::array<bool, 26> plainUsed(const Alphabet& row) const { return PlainLettersUsed(row, cipherPresent_); }
    // The row as it is shown: among the rows that decrypt the text alike,
    // the one with the cheapest name.
    NamedRow shown(const Alphabet& row) { return valuation_.namer().nameRow(row, plainUsed(row), namingRng_); }

    const BreakParameters& p_;
    std::string_view letters_;
    std::vector<WordSpan> divisions_;
    const WordList* words_;
    std::string sample_;
    Valuation valuation_;
    std::uint32_t seed_;
    std::mt19937 rng_;        // the searches' random choices
    std::mt19937 namingRng_;  // the shown row's, apart so that naming moves no search
    GeneralSearch general_;
    KeywordSearch keywords_;
    std::size_t n_;
    bool short_;
    std::array<bool, 26> cipherPresent_{};
};

BreakResult Breaker::result(const Answers& a)
{
    BreakResult result;
    result.cipherLetters = letters_.size();
    const bool keywordWins = a.keywordWins();
    const NamedRow named = shown(keywordWins ? a.key.row() : RowOfMap(a.general.map));
    result.row = named.row;
    result.keyword = named.form;
    result.name = named.name.kind;
    result.letters = InverseSubstituteLetters(letters_, result.row);
    result.wordDivided = wordDivided();
    // Levels are set on letters running on (see settled).
    const Score chosen = RunningLetters(a.judgedText, keywordWins ? MapOfRow(a.key.row()) : a.general.map);
    const double perLetter = a.judged > 3 ? static_cast<double>(chosen) / static_cast<double>(a.judged - 3) : 0.0;
    result.wordNats = WordNats(result.letters);
    Judge({letters_, divisions_, keywordWins, named, perLetter, short_}, words_, p_, result);
    return result;
}

// The list read on a thread of its own; none when no thread can be started.
std::future<const WordList*> ReadBeside(const WordList& (*wordList)())
{
    try {
        return std::async(std::launch::async, [wordList] { return &wordList(); });
    } catch (const std::system_error&) {
        return {};
    }
}

}  // namespace

BreakResult BreakCipher(std::string_view ciphertext, const BreakOptions& options)
{
    const std::string letters = CipherLettersOf(ciphertext);
    if (letters.empty()) {
        BreakResult nothing;
        nothing.keyword = KeywordForm{};
        return nothing;
    }
    std::vector<WordSpan> divisions = WordsOf(ciphertext, options.layout);
    // The word list is fetched only now: a text without letters needs none.
    // The general search of a text in groups reads no list (a word-divided
    // text's reads it for words the lexicon lacks), so it is read beside it.
    const WordList* words = options.words;
    std::future<const WordList*> reading;
    if (!words && options.wordList) {
        if (divisions.empty())
            reading = ReadBeside(options.wordList);
        if (!reading.valid())
            words = &options.wordList();
    }
    Breaker breaker(letters, std::move(divisions), words, options.parameters, options.seed);
    Answers answers;
    breaker.searchGeneral(answers);
    if (reading.valid())
        breaker.useWords(reading.get());
    breaker.searchKeywords(answers);
    if (!breaker.generalOnly(answers)) {
        if (!breaker.settled(answers))
            breaker.searchWordList(answers);
        breaker.refineKeyword(answers);
    }
    breaker.checkWider(answers);
    breaker.weighPairs(answers);
    return breaker.result(answers);
}

}  // namespace valtrin
