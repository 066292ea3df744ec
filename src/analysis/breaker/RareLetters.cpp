// SPDX-License-Identifier: GPL-3.0-or-later
#include "RareLetters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "../LanguageModel.h"
#include "../Lexicon.h"
#include "Sample.h"
#include "Valuation.h"

namespace valtrin::breaker {

namespace {

// Whether cipher letter x, read as d says, stands once at least in a word
// that vouches for that reading. A letter model guesses at names (MOWBRAY
// read MOWBRAV, DUBSLAV DUBSLAW), and so does a chance word beside a name
// (BRAV in MOWBRAV UND, VON in CARA VON S, KAM in BEI KAM RATH AUF for
// JAMRATH) or a word a rival letter leaves a word (QUER UEBER read FUER
// UEBER). So the word must have words beside it (a part of a word at the
// text's edge counts from rareLetterPartLeast letters), on both sides when
// it has at most rareLetterShortWord letters; be met beside one of them in
// the lexicon's pairs when it has at most rareLetterPairedWord; and no
// letter a rival may give x (`rivalLetter`) may make of it a word met
// beside them more often. A word-divided text's own words split no name
// into chance words: there they need no words beside them.
bool StandsInWord(int x, const Valuation& judge, const LetterCodes& plain, const std::vector<WordPiece>& pieces,
                  const Map& d, const std::function<bool(int)>& rivalLetter, bool divided, const BreakParameters& p)
{
    const auto partLeast = static_cast<std::uint32_t>(p.rareLetterPartLeast);
    const auto wordish = [&](const WordPiece& w) {
        return (w.kind == WordPiece::Word && w.length >= 2) || (w.kind == WordPiece::Part && w.length >= partLeast);
    };
    const auto number = [](const std::uint8_t* letters, std::size_t n) { return LexiconLookup(letters, n).number; };
    const auto holdsX = [&](const WordPiece& w) {
        const std::uint8_t* cipher = judge.text().data() + w.start;
        return std::find(cipher, cipher + w.length, x) != cipher + w.length;
    };
    // How many of its neighbours piece k, with `letters` for its own, is met
    // beside in the pairs.
    const auto metBeside = [&](std::size_t k, const std::uint8_t* letters) {
        const auto numberAt = [&](std::size_t q) {
            const WordPiece& n = pieces[q];
            return n.kind == WordPiece::Part ? -1 : number(letters && q == k ? letters : plain.data() + n.start, n.length);
        };
        const std::int32_t here = numberAt(k);
        if (here < 0)
            return 0;
        const std::int32_t before = k > 0 ? numberAt(k - 1) : -1;
        const std::int32_t after = k + 1 < pieces.size() ? numberAt(k + 1) : -1;
        return int{before >= 0 && PairCost(before, here) >= 0} + int{after >= 0 && PairCost(here, after) >= 0};
    };
    // Whether a rival letter in x's places makes of piece k a word met
    // beside its neighbours more often than `met`.
    LetterCodes other;
    const auto rivalMetMore = [&](std::size_t k, int met) {
        const WordPiece& w = pieces[k];
        for (int y = 0; y < 26 && p.rareLetterRivalPairs; ++y) {
            if (y == x || !rivalLetter(y))
                continue;
            other.assign(plain.begin() + w.start, plain.begin() + w.start + w.length);
            for (std::uint32_t i = 0; i < w.length; ++i)
                if (judge.text()[w.start + i] == x)
                    other[i] = d[y];
            if (metBeside(k, other.data()) > met)
                return true;
        }
        return false;
    };
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const WordPiece& w = pieces[k];
        if (!holdsX(w) || !wordish(w))
            continue;
        // A word of one letter stands beside it as a word too.
        const auto besideWord = [&](std::size_t q) { return pieces[q].kind == WordPiece::Word || wordish(pieces[q]); };
        const bool wordBefore = k == 0 || besideWord(k - 1);
        const bool wordAfter = k + 1 == pieces.size() || besideWord(k + 1);
        if (!divided && (w.length <= static_cast<std::uint32_t>(p.rareLetterShortWord) ? !(wordBefore && wordAfter)
                                                                                        : !(wordBefore || wordAfter)))
            continue;
        const int met = metBeside(k, nullptr);
        if (met == 0 && w.length <= static_cast<std::uint32_t>(p.rareLetterPairedWord))
            continue;
        if (!rivalMetMore(k, met))
            return true;
    }
    return false;
}

// A word-divided text's words as pieces: each a word of the lexicon or not.
// A word holding letters the cipher kept pins none of its own: it is no
// word here.
std::vector<WordPiece> DividedPieces(const LetterCodes& plain, const std::vector<WordSpan>& words)
{
    std::vector<WordPiece> pieces;
    for (const WordSpan& w : words)
        pieces.push_back({w.start, w.length,
                          w.kept == 0 && LexiconLookup(plain.data() + w.start, w.length).number >= 0 ? WordPiece::Word
                                                                                                    : WordPiece::Unknown});
    return pieces;
}

}  // namespace

// A rare letter that reads as well as another is a guess: one wrong letter
// in 150 was called certain, XYLOPHON read YXLOPHON (X and Y met once), and
// under a made-up keyword DECIPI read DECIVI (P and V met twice; the row
// reading DECIPI is named by a word of the list). Under a keyword row a
// rival pays for its name: another keyword's, or a general alphabet's,
// which a row named by a word undercuts by far (a row no keyword names fits
// a text that a keyword row reads as German far too seldom to be the
// answer), one named by twenty letters of no word hardly at all.
bool RareLettersPinned(std::string_view letters, const WordList* words, const BreakParameters& parameters,
                       const Alphabet& row, std::optional<Name> answerName, const std::vector<WordSpan>& divisions)
{
    // On the letters the answer was checked on, where rare letters occur
    // more often than in the sample searched.
    const std::size_t judged = std::min(letters.size(), static_cast<std::size_t>(parameters.checkLetters));
    const std::string sample = SampleLetters(letters, judged, parameters);
    // A keyword of letters that are no word proves no more than a general
    // alphabet: a rival row's name costs about as much as its own.
    const bool namedByWords = answerName && answerName->kind != RowName::Letters;
    // Where its rare letters must stand in words, it is read as words
    // through all the letters judged (rareLetterWords).
    const bool wordsNeeded = parameters.rareLetterWords && !namedByWords;
    BreakParameters judging = parameters;
    if (wordsNeeded)
        judging.wordLetters = std::max(parameters.wordLetters, static_cast<int>(sample.size()));
    Valuation judge(sample, words, judging);
    const std::vector<WordSpan> judgedWords = WordsWithin(divisions, judged);
    if (!divisions.empty())
        judge.divide(judgedWords);
    // A letter whose every place is followed by the same letters stands in
    // one word said again (JAGER three times): it is met once.
    std::array<std::set<std::string_view>, 26> contexts;
    if (parameters.rareLetterContexts)
        for (std::size_t i = 0; i < sample.size(); ++i)
            contexts[sample[i] - 'A'].insert(std::string_view(sample).substr(i + 1, 4));
    const auto rare = [&](int c) {
        return judge.count(c) != 0
               && (judge.count(c) <= parameters.rareLetterCount
                   || (parameters.rareLetterContexts
                       && contexts[c].size() <= static_cast<std::size_t>(parameters.rareLetterCount)));
    };
    std::array<bool, 26> cipherPresent{};
    for (char c : letters)
        cipherPresent[c - 'A'] = true;
    // What the row an exchange leaves costs to name, when a keyword row
    // reads the text alike.
    const auto keywordName = [&](const Map& d) -> std::optional<Score> {
        const Alphabet other = RowOfMap(d);
        // A stream of its own: a rival's name does not hang on the rivals
        // named before it.
        std::mt19937 namingRng(parameters.checkLetters);
        const NamedRow named = judge.namer().nameRow(other, PlainLettersUsed(other, cipherPresent), namingRng);
        if (!named.form)
            return std::nullopt;
        return named.cheapest.cost;
    };
    const Map d = MapOfRow(row);
    const Rating here = judge.rating(d);
    const auto margin = static_cast<Score>((namedByWords ? parameters.rareLetterNats : parameters.rareLetterGeneralNats) / kModelStep);
    // Any row can be named as a general alphabet: a rival row no keyword
    // names for less costs that much (an answer whose keyword is twenty
    // letters of no word is a general alphabet too).
    const Score general = judge.generalCost();
    // Whether the answer with its letters read as in `e` comes close enough.
    const auto rivalClose = [&](const Map& e) {
        const Rating there = judge.rating(e);
        Score lead = here.total() - there.total();
        if (!answerName)
            return lead < margin;
        // A name settles what the letters leave open (REX, a name, over REG,
        // which reads better letter by letter), but does not overrule
        // words: where the rival reads better as words, a dearer name counts
        // at rareLetterNameShare.
        const double share = there.words > here.words ? parameters.rareLetterNameShare : 1.0;
        const auto nameLead = [&](Score name) {
            const Score more = name - answerName->cost;
            return more > 0 ? static_cast<Score>(std::llround(share * static_cast<double>(more))) : more;
        };
        // No name costs less than one letter: beyond that a competing
        // keyword row cannot come close.
        if (lead + nameLead(std::min(judge.namer().letterCost(), general)) >= margin)
            return false;
        const std::optional<Score> name = keywordName(e);
        if (parameters.rareLetterGeneralRivals)
            return lead + nameLead(name ? std::min(*name, general) : general) < margin;
        return name && lead + nameLead(*name) < margin;
    };
    LetterCodes plain;
    std::vector<WordPiece> pieces;
    if (wordsNeeded) {
        judge.decrypt(d, plain);
        pieces = divisions.empty() ? WordPieces(plain.data(), plain.size(), judge.unknownLetterCost())
                                   : DividedPieces(plain, judgedWords);
    }
    // The letters a rival may give a rare letter: one the text lacks, or
    // another rare letter's.
    const auto rivalLetter = [&](int y) { return judge.count(y) == 0 || rare(y); };
    for (int x = 0; x < 26; ++x) {
        if (!rare(x))
            continue;
        if (wordsNeeded && !StandsInWord(x, judge, plain, pieces, d, rivalLetter, !divisions.empty(), parameters))
            return false;
        for (int y = 0; y < 26; ++y) {
            const bool lacked = judge.count(y) == 0;
            const bool otherRare = y > x && rare(y);  // each rare pair once
            // Or with any letter the text has: J.J. VON SCHNAJJHAHNITZKOP,
            // the one Y read P and the four P read J.
            const bool other = parameters.rareLetterAnyExchange && y != x && !rare(y);
            if (!lacked && !otherRare && !other)
                continue;
            Map e = d;
            std::swap(e[x], e[y]);
            if (rivalClose(e))
                return false;
            // Two rare letters misread in a row, one as the other and that
            // as a letter the text lacks (PFERDE and FEDERBUESCHEN read
            // FJERDE and JEDERBUESCHEN): no exchange undoes them.
            if (!lacked || !parameters.rareLetterChains)
                continue;
            for (int z = 0; z < 26; ++z) {
                if (z == x || !rare(z))
                    continue;
                e = d;
                e[x] = d[y];
                e[z] = d[x];
                e[y] = d[z];
                if (rivalClose(e))
                    return false;
            }
        }
    }
    // In a word-divided text, two rare letters of one word each exchanged
    // with another letter, where the word stays a word of the lexicon or of
    // the installed list (KAMEN read HABEN, ZWAR KLAR, VERKAPPTE VERDAMMTE):
    // no single exchange undoes them.
    if (!wordsNeeded || divisions.empty() || !parameters.rareLetterWordExchanges)
        return true;
    const auto exchangedClose = [&](const WordPiece& w, int x1, int x2) {
        const std::uint8_t* cipher = judge.text().data() + w.start;
        LetterCodes word(w.length);
        for (int y1 = 0; y1 < 26; ++y1)
            for (int y2 = 0; y2 < 26; ++y2) {
                if (y1 == x1 || y2 == x2 || y1 == x2 || y2 == x1 || y1 == y2)
                    continue;
                Map e = d;
                std::swap(e[x1], e[y1]);
                std::swap(e[x2], e[y2]);
                for (std::uint32_t k = 0; k < w.length; ++k)
                    word[k] = e[cipher[k]];
                const bool aWord = LexiconLookup(word.data(), word.size()).number >= 0
                                   || (parameters.rareLetterListedExchanges && words && words->hasWord(word.data(), word.size()));
                if (aWord && rivalClose(e))
                    return true;
            }
        return false;
    };
    for (const WordPiece& w : pieces) {
        if (w.kind != WordPiece::Word)
            continue;
        // Its rare letters, each once, in the order they first stand.
        std::vector<int> rareHere;
        for (std::uint32_t i = 0; i < w.length; ++i) {
            const int c = judge.text()[w.start + i];
            if (rare(c) && std::find(rareHere.begin(), rareHere.end(), c) == rareHere.end())
                rareHere.push_back(c);
        }
        for (std::size_t a = 0; a < rareHere.size(); ++a)
            for (std::size_t b = a + 1; b < rareHere.size(); ++b)
                if (exchangedClose(w, rareHere[a], rareHere[b]))
                    return false;
    }
    return true;
}

}  // namespace valtrin::breaker
