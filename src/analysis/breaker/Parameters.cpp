// SPDX-License-Identifier: GPL-3.0-or-later
#include "Parameters.h"

#include <cmath>
#include <variant>

namespace valtrin {

namespace {

using Field = std::variant<int BreakParameters::*, double BreakParameters::*, bool BreakParameters::*>;

// Each parameter with the values it may take: beyond them a search divides
// by zero, reads before the text or runs without end.
struct Named {
    // Compared whole and case by case with the name asked for, so it has to be spelt exactly as
    // the member is; the compiler does not check that the two agree.
    std::string_view name;
    // A pointer to member rather than an address, so one table serves whichever BreakParameters
    // object is passed in. The member's declared type picks the alternative held, and with it the
    // checks a value goes through: a member changed from int to double starts taking fractions
    // with no edit to its row.
    Field field;
    // Both ends are allowed values. They are doubles for all three kinds of member; the largest
    // limit in the table, 100000000, is exact as a double and fits an int.
    double least, most;
};

constexpr Named kParameters[] = {
    {"shortText", &BreakParameters::shortText, 1, 1000000},
    {"searchLetters", &BreakParameters::searchLetters, 100, 1000000},
    {"contextLetters", &BreakParameters::contextLetters, 0, 50},
    {"contextsPerLetter", &BreakParameters::contextsPerLetter, 0, 100},
    {"checkLetters", &BreakParameters::checkLetters, 100, 10000000},
    {"checkAllWords", &BreakParameters::checkAllWords, 0, 1},
    {"weighPairs", &BreakParameters::weighPairs, 0, 1},
    {"pairLettersMost", &BreakParameters::pairLettersMost, 0, 1000},
    {"pairShare", &BreakParameters::pairShare, 0, 10},
    {"letterChoiceFactor", &BreakParameters::letterChoiceFactor, 0, 10},
    {"generalChoiceFactor", &BreakParameters::generalChoiceFactor, 0, 10},
    {"twoWordsExtraLetters", &BreakParameters::twoWordsExtraLetters, 0, 25},
    {"wordWeight", &BreakParameters::wordWeight, 0, 10},
    {"unknownLetterNats", &BreakParameters::unknownLetterNats, 0, 25},
    {"wordLetters", &BreakParameters::wordLetters, 0, 1000000},
    {"wordsGainNats", &BreakParameters::wordsGainNats, 0, 1000000},
    {"generalRoundsShort", &BreakParameters::generalRoundsShort, 1, 1000000},
    {"generalRoundsMedium", &BreakParameters::generalRoundsMedium, 1, 1000000},
    {"generalRoundsLong", &BreakParameters::generalRoundsLong, 1, 1000000},
    {"generalLongFrom", &BreakParameters::generalLongFrom, 1, 10000000},
    {"generalHitsShort", &BreakParameters::generalHitsShort, 1, 10000},
    {"generalHitsLong", &BreakParameters::generalHitsLong, 1, 10000},
    {"generalRoundsStretch", &BreakParameters::generalRoundsStretch, 1, 1000},
    {"generalMinRounds", &BreakParameters::generalMinRounds, 0, 1000000},
    {"generalGermanNats", &BreakParameters::generalGermanNats, 0, 25},
    {"generalGermanFrom", &BreakParameters::generalGermanFrom, 0, 10000000},
    {"generalShuffleEvery", &BreakParameters::generalShuffleEvery, 1, 10000},
    {"generalKickSwapsLeast", &BreakParameters::generalKickSwapsLeast, 1, 26},
    {"generalKickSwapsMost", &BreakParameters::generalKickSwapsMost, 1, 26},
    {"optimaShort", &BreakParameters::optimaShort, 0, 1000},
    {"optimaLong", &BreakParameters::optimaLong, 0, 1000},
    {"kickBelow", &BreakParameters::kickBelow, 0, 10000000},
    {"kickLetters", &BreakParameters::kickLetters, 0, 100000000},
    {"kickPatience", &BreakParameters::kickPatience, 1, 100000},
    {"kickStartsBelow", &BreakParameters::kickStartsBelow, 0, 10000000},
    {"kickStarts", &BreakParameters::kickStarts, 1, 1000},
    {"kickStartsShortest", &BreakParameters::kickStartsShortest, 1, 1000},
    {"generalStarts", &BreakParameters::generalStarts, 1, 64},
    {"generalStartsShortest", &BreakParameters::generalStartsShortest, 1, 64},
    {"annealBelow", &BreakParameters::annealBelow, 0, 1000000},
    {"poorWordNats", &BreakParameters::poorWordNats, 0, 25},
    {"rarePairsBelow", &BreakParameters::rarePairsBelow, 0, 10000000},
    {"rarePairLettersMost", &BreakParameters::rarePairLettersMost, 0, 1000},
    {"generalStartsPoor", &BreakParameters::generalStartsPoor, 1, 64},
    {"annealStarts", &BreakParameters::annealStarts, 1, 64},
    {"annealSteps", &BreakParameters::annealSteps, 1, 10000000},
    {"annealNats", &BreakParameters::annealNats, 0, 100},
    {"shortestBelow", &BreakParameters::shortestBelow, 0, 10000000},
    {"threads", &BreakParameters::threads, 0, 256},
    {"patternReadings", &BreakParameters::patternReadings, 1, 1000},
    {"patternSteps", &BreakParameters::patternSteps, 0, 100000000},
    {"pairWeight", &BreakParameters::pairWeight, 0, 0.99},
    {"classWeight", &BreakParameters::classWeight, 0, 1},
    {"listedWordNats", &BreakParameters::listedWordNats, 0, 1000},
    {"listedLettersNats", &BreakParameters::listedLettersNats, 0, 25},
    {"compoundJoinNats", &BreakParameters::compoundJoinNats, 0, 1000},
    {"compoundPartLeast", &BreakParameters::compoundPartLeast, 1, 64},
    {"keywordKickBelow", &BreakParameters::keywordKickBelow, 0, 10000000},
    {"keywordKickLetters", &BreakParameters::keywordKickLetters, 0, 100000000},
    {"keywordKickChangesMost", &BreakParameters::keywordKickChangesMost, 1, 25},
    {"rowSwaps", &BreakParameters::rowSwaps, 0, 1},
    {"refineGapNats", &BreakParameters::refineGapNats, 0, 100000},
    {"settledNats", &BreakParameters::settledNats, 0, 25},
    {"settledKeywordLength", &BreakParameters::settledKeywordLength, 0, 25},
    {"settledGeneralLetters", &BreakParameters::settledGeneralLetters, 0, 10000},
    {"noKeywordFormFrom", &BreakParameters::noKeywordFormFrom, 0, 10000000},
    {"probeLetters", &BreakParameters::probeLetters, 4, 1000000},
    {"shortlist", &BreakParameters::shortlist, 1, 100000000},
    {"shortlistLongDivisor", &BreakParameters::shortlistLongDivisor, 1, 10000},
    {"shortlistQuadgramLetters", &BreakParameters::shortlistQuadgramLetters, 4, 100000},
    {"rankedPerCandidate", &BreakParameters::rankedPerCandidate, 1, 10000},
    {"candidatesShort", &BreakParameters::candidatesShort, 0, 10000},
    {"candidatesLong", &BreakParameters::candidatesLong, 0, 10000},
    {"extendCandidates", &BreakParameters::extendCandidates, 0, 1},
    {"firstWords", &BreakParameters::firstWords, 0, 1000},
    {"secondWords", &BreakParameters::secondWords, 0, 1000},
    {"firstWordMinLength", &BreakParameters::firstWordMinLength, 1, 25},
    {"matchingSteps", &BreakParameters::matchingSteps, 1, 100000000},
    {"secondWordSteps", &BreakParameters::secondWordSteps, 1, 100000000},
    {"alikeExhaustiveUpTo", &BreakParameters::alikeExhaustiveUpTo, 0, 9},
    {"alikeStarts", &BreakParameters::alikeStarts, 1, 10000},
    {"alikeShuffleSwaps", &BreakParameters::alikeShuffleSwaps, 0, 1000},
    {"confidentNats", &BreakParameters::confidentNats, -25, 25},
    {"confidentWordNats", &BreakParameters::confidentWordNats, 0, 25},
    {"farWordNats", &BreakParameters::farWordNats, 0, 25},
    {"listedTrustedFrom", &BreakParameters::listedTrustedFrom, 0, 10000000},
    {"listedWordsTrustedFrom", &BreakParameters::listedWordsTrustedFrom, 0, 10000000},
    {"repeatedRun", &BreakParameters::repeatedRun, 1, BreakParameters::kRepeatedRunMost},
    {"wordsTrustedFrom", &BreakParameters::wordsTrustedFrom, 0, 10000000},
    {"confidentKnownWords", &BreakParameters::confidentKnownWords, 0, 1},
    {"farKnownWords", &BreakParameters::farKnownWords, 0, 1},
    {"judgeInContext", &BreakParameters::judgeInContext, 0, 1},
    {"pinnedNats", &BreakParameters::pinnedNats, 0, 100},
    {"rareLetterCount", &BreakParameters::rareLetterCount, 0, 1000000},
    {"rareLetterNats", &BreakParameters::rareLetterNats, 0, 100},
    {"rareLetterGeneralNats", &BreakParameters::rareLetterGeneralNats, 0, 100},
    {"rareLetterNameShare", &BreakParameters::rareLetterNameShare, 0, 1},
    {"rareLetterChains", &BreakParameters::rareLetterChains, 0, 1},
    {"rareLetterContexts", &BreakParameters::rareLetterContexts, 0, 1},
    {"rareLetterGeneralRivals", &BreakParameters::rareLetterGeneralRivals, 0, 1},
    {"rareLetterAnyExchange", &BreakParameters::rareLetterAnyExchange, 0, 1},
    {"rareLetterWords", &BreakParameters::rareLetterWords, 0, 1},
    {"rareLetterShortWord", &BreakParameters::rareLetterShortWord, 0, 1000},
    {"rareLetterPartLeast", &BreakParameters::rareLetterPartLeast, 1, 1000},
    {"rareLetterPairedWord", &BreakParameters::rareLetterPairedWord, 0, 1000},
    {"rareLetterRivalPairs", &BreakParameters::rareLetterRivalPairs, 0, 1},
    {"dividedLettersProve", &BreakParameters::dividedLettersProve, 0, 1},
    {"dividedRareLetters", &BreakParameters::dividedRareLetters, 0, 1},
    {"rareLetterWordExchanges", &BreakParameters::rareLetterWordExchanges, 0, 1},
    {"rareLetterListedExchanges", &BreakParameters::rareLetterListedExchanges, 0, 1},
    {"rareWordNats", &BreakParameters::rareWordNats, 0, 100},
    {"repeatedWordNats", &BreakParameters::repeatedWordNats, 0, 100},
    {"vocabularyWords", &BreakParameters::vocabularyWords, 0, 100000000},
    {"rareSpellingNats", &BreakParameters::rareSpellingNats, 0, 1000},
};

}  // namespace

// The value comes as a double whatever the member's type; a bool is given as 0 or 1. Each check
// comes before the write, so a refused call leaves the parameters as they were, and a successful
// one changes a single member.
bool SetBreakParameter(BreakParameters& parameters, std::string_view name, double value)
{
    // A plain scan; once a name matches, every path below returns, so a later row of the same name
    // would never be reached.
    for (const Named& p : kParameters) {
        if (p.name != name)
            continue;
        // Asked as "not inside" rather than "below or above": comparisons with NaN are false, so
        // NaN is refused here. It also has to come before the cast to int further down, which is
        // undefined for a double that an int cannot hold. For pairWeight 0.99 passes and 1 does
        // not.
        if (!(value >= p.least && value <= p.most))
            return false;
        // get_if gives null when the row holds another type. Doubles are settled first because the
        // whole-number test below would refuse their fractions.
        if (const auto* f = std::get_if<double BreakParameters::*>(&p.field)) {
            // With finite limits, as all rows have, the range test has already refused infinity;
            // this would matter for a row whose limit is itself infinite.
            if (!std::isfinite(value))
                return false;
            parameters.*(*f) = value;
            return true;
        }
        // Ints and bools take whole numbers only: 2.5 for kickStarts is refused, not cut to 2.
        if (value != std::floor(value))
            return false;
        if (const auto* f = std::get_if<bool BreakParameters::*>(&p.field)) {
            // Keeps a bool to 0 and 1 whatever range its row gives; with the present limits of 0
            // and 1 no other whole number gets this far.
            if (value != 0 && value != 1)
                return false;
            parameters.*(*f) = value != 0;
            return true;
        }
        // Only int is left, so std::get finds its alternative; a fourth type added to Field
        // without a branch above would make it throw. The cast loses nothing, the value being
        // whole and in range.
        parameters.*std::get<int BreakParameters::*>(p.field) = static_cast<int>(value);
        return true;
    }
    // No row has this name. The caller gets the same false as for a refused value and cannot tell
    // the two apart.
    return false;
}

}  // namespace valtrin
