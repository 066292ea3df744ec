// SPDX-License-Identifier: GPL-3.0-or-later
#include "RareLetters.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "../LanguageModel.h"
#include "Sample.h"
#include "Valuation.h"

namespace valtrin::breaker {

// A rare letter that reads as well as another is a guess: one wrong letter
// in 150 was called certain, XYLOPHON read YXLOPHON (X and Y met once), and
// under a made-up keyword DECIPI read DECIVI (P and V met twice; the row
// reading DECIPI is named by a word of the list). Under a keyword row a
// rival pays for its name: another keyword's, or a general alphabet's,
// which a row named by a word undercuts by far (a row no keyword names fits
// a text that a keyword row reads as German far too seldom to be the
// answer), one named by twenty letters of no word hardly at all.
bool RareLettersPinned(std::string_view letters, const WordList* words, const BreakParameters& parameters,
                       const Alphabet& row, std::optional<Name> answerName)
{
    // On the letters the answer was checked on, where rare letters occur
    // more often than in the sample searched.
    const std::size_t judged = std::min(letters.size(), static_cast<std::size_t>(parameters.checkLetters));
    const std::string sample = SampleLetters(letters, judged, parameters);
    Valuation judge(sample, words, parameters);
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
    // A keyword of letters that are no word proves no more than a general
    // alphabet: a rival row's name costs about as much as its own.
    const bool namedByWords = answerName && answerName->kind != RowName::Letters;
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
    for (int x = 0; x < 26; ++x) {
        if (!rare(x))
            continue;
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
    return true;
}

}  // namespace valtrin::breaker
