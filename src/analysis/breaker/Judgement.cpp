// SPDX-License-Identifier: GPL-3.0-or-later
#include "Judgement.h"

#include <algorithm>
#include <optional>

#include "../LanguageModel.h"
#include "RareLetters.h"
#include "Sample.h"
#include "WordReading.h"

namespace valtrin::breaker {

void Judge(const JudgedAnswer& answer, const WordList* words, const BreakParameters& p, BreakResult& result)
{
    // Only what is evidence earns trust: a passage repeated says no more
    // than its first copy, however many letters or rare words it adds (on
    // the letters the answer was checked on).
    const std::vector<bool> repeated = RepeatedLetters(
        answer.letters.substr(0, static_cast<std::size_t>(p.checkLetters)), static_cast<std::size_t>(p.repeatedRun));
    const std::size_t evidence = EvidenceLetters(
        repeated, static_cast<std::size_t>(
                      std::max({p.shortText, p.listedTrustedFrom, p.listedWordsTrustedFrom, p.wordsTrustedFrom})));
    result.shortText = evidence < static_cast<std::size_t>(p.shortText);
    result.repetitive = result.shortText && !answer.shortSample;
    // Short texts fit wrong rows by chance: trust one only with a keyword row
    // whose keyword is a word of the list, and never a row that reads far
    // less like German than prose does.
    const bool readsGerman = answer.perLetter >= NextLetterLevel(p.confidentNats);
    // Trusted as a listed keyword only when the word is also its cheapest
    // name: a short word that merely builds the row proves less.
    const bool listed = answer.named.cheapest.kind == RowName::ListedWord;
    // Letters alone are fooled by other languages: the search makes any text
    // read German letter by letter. Read as a run of German words, German
    // costs under 2.4 nats a letter, other languages over 3.
    const bool readsAsWords = result.wordNats <= p.confidentWordNats;
    result.farFromGerman = !answer.shortSample && (!readsGerman || result.wordNats > p.farWordNats);
    // Whether the rare letters are pinned down, on the letters alone or on
    // a word-divided text's own words. Both routes below may ask the
    // latter: it is worked out once.
    std::optional<bool> pinnedOnOwnWords;
    const auto rareLettersPinned = [&](bool onOwnWords) {
        const auto pinned = [&](const std::vector<WordSpan>& divisions) {
            return RareLettersPinned(EvidenceText(answer.letters, repeated), words, p, result.row,
                                     answer.keywordWins ? std::optional<Name>(answer.named.cheapest) : std::nullopt,
                                     divisions);
        };
        if (!onOwnWords)
            return pinned({});
        if (!pinnedOnOwnWords)
            pinnedOnOwnWords = pinned(EvidenceSpans(answer.divisions, repeated));
        return *pinnedOnOwnWords;
    };
    // What the letters prove, as in a text in groups.
    const auto lettersProve = [&](int listedFrom, bool onOwnWords) {
        return readsGerman && readsAsWords
               && (!result.shortText || (answer.keywordWins && listed && evidence >= static_cast<std::size_t>(listedFrom)))
               && rareLettersPinned(onOwnWords);
    };
    if (answer.divisions.empty()) {
        result.confident = lettersProve(p.listedTrustedFrom, false);
        return;
    }
    // Words say more than letters: a text read almost wholly as words of
    // the lexicon is trusted early, but only when every letter stands in
    // such a word and none could be another one there (even a listed
    // keyword may be the wrong one: KNEIPAZENDE under BERGLIFT); one read
    // mostly as unknown words is not German.
    const WordReading reading = ReadWords(result.letters, EvidenceWords(answer.divisions, repeated), words, p);
    result.knownWords = reading.known;
    result.everyLetterKnown = reading.everyLetterKnown;
    // Or a keyword row named by a listed word, as in groups, from fewer
    // letters and once its words are not far from German (names and rare
    // words the lexicon lacks are common): a rival reading of a rare letter
    // must then pay for a name of its own (RareLettersPinned), so a letter
    // standing only in a name, or one the words alone leave open, is fixed
    // by the row. Its rare letters are pinned on its own words too: read
    // across its divisions a text says what it does not (WURMB ERREGT under
    // KLECKSEND was read WURMD ERREGT under KLECKSEN and called certain, as
    // letters WURM DER REGT), while on its words alone a word the lexicon
    // lacks loses by more than a letter does (KONTRASTES to the old
    // spelling CONTRASTES).
    const bool farByWords = reading.known < p.farKnownWords;
    // Under a general alphabet (or a keyword of letters that are no word)
    // its rare letters are also held to what pins them in groups, valued on
    // its own words (dividedRareLetters): a letter exchanged with another
    // can leave every word a word (BEYER read GEBER, SIND read KIND).
    const bool byLetters = !answer.keywordWins || answer.named.cheapest.kind == RowName::Letters;
    const bool wordsProve = evidence >= static_cast<std::size_t>(p.wordsTrustedFrom) && reading.lettersPinned
                            && reading.everyLetterKnown && reading.known >= p.confidentKnownWords
                            && (!byLetters || !p.dividedRareLetters || rareLettersPinned(true));
    // Such a text is also trusted by its letters as in groups once it is
    // not short, its rare letters standing in its own words
    // (dividedLettersProve).
    result.confident = readsGerman && !farByWords
                       && (wordsProve || (answer.keywordWins && listed && lettersProve(p.listedWordsTrustedFrom, false)
                               && rareLettersPinned(true))
                           || (p.dividedLettersProve && p.rareLetterWords && byLetters && !result.shortText
                               && lettersProve(p.listedWordsTrustedFrom, true)));
    result.farFromGerman = !answer.shortSample && (!readsGerman || farByWords);
}

}  // namespace valtrin::breaker
