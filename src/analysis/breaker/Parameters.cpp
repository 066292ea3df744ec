#include "Parameters.h"

#include <cmath>
#include <variant>

namespace valtrin {

namespace {

using Field = std::variant<int BreakParameters::*, double BreakParameters::*, bool BreakParameters::*>;

struct Named {
    std::string_view name;
    Field field;
};

constexpr Named kParameters[] = {
    {"shortText", &BreakParameters::shortText},
    {"searchLetters", &BreakParameters::searchLetters},
    {"contextLetters", &BreakParameters::contextLetters},
    {"contextsPerLetter", &BreakParameters::contextsPerLetter},
    {"checkLetters", &BreakParameters::checkLetters},
    {"letterChoiceFactor", &BreakParameters::letterChoiceFactor},
    {"generalChoiceFactor", &BreakParameters::generalChoiceFactor},
    {"twoWordsExtraLetters", &BreakParameters::twoWordsExtraLetters},
    {"wordWeight", &BreakParameters::wordWeight},
    {"unknownLetterNats", &BreakParameters::unknownLetterNats},
    {"wordLetters", &BreakParameters::wordLetters},
    {"generalRoundsShort", &BreakParameters::generalRoundsShort},
    {"generalRoundsMedium", &BreakParameters::generalRoundsMedium},
    {"generalRoundsLong", &BreakParameters::generalRoundsLong},
    {"generalLongFrom", &BreakParameters::generalLongFrom},
    {"generalHitsShort", &BreakParameters::generalHitsShort},
    {"generalHitsLong", &BreakParameters::generalHitsLong},
    {"generalMinRounds", &BreakParameters::generalMinRounds},
    {"generalGermanNats", &BreakParameters::generalGermanNats},
    {"generalGermanFrom", &BreakParameters::generalGermanFrom},
    {"generalShuffleEvery", &BreakParameters::generalShuffleEvery},
    {"optimaShort", &BreakParameters::optimaShort},
    {"optimaLong", &BreakParameters::optimaLong},
    {"kickBelow", &BreakParameters::kickBelow},
    {"kickLetters", &BreakParameters::kickLetters},
    {"kickPatience", &BreakParameters::kickPatience},
    {"kickStartsBelow", &BreakParameters::kickStartsBelow},
    {"kickStarts", &BreakParameters::kickStarts},
    {"patternReadings", &BreakParameters::patternReadings},
    {"patternSteps", &BreakParameters::patternSteps},
    {"keywordKickBelow", &BreakParameters::keywordKickBelow},
    {"keywordKickLetters", &BreakParameters::keywordKickLetters},
    {"rowSwaps", &BreakParameters::rowSwaps},
    {"settledNats", &BreakParameters::settledNats},
    {"settledKeywordLength", &BreakParameters::settledKeywordLength},
    {"settledGeneralLetters", &BreakParameters::settledGeneralLetters},
    {"probeLetters", &BreakParameters::probeLetters},
    {"shortlist", &BreakParameters::shortlist},
    {"shortlistLongDivisor", &BreakParameters::shortlistLongDivisor},
    {"shortlistQuadgramLetters", &BreakParameters::shortlistQuadgramLetters},
    {"rankedPerCandidate", &BreakParameters::rankedPerCandidate},
    {"candidatesShort", &BreakParameters::candidatesShort},
    {"candidatesLong", &BreakParameters::candidatesLong},
    {"extendCandidates", &BreakParameters::extendCandidates},
    {"firstWords", &BreakParameters::firstWords},
    {"secondWords", &BreakParameters::secondWords},
    {"firstWordMinLength", &BreakParameters::firstWordMinLength},
    {"alikeExhaustiveUpTo", &BreakParameters::alikeExhaustiveUpTo},
    {"alikeStarts", &BreakParameters::alikeStarts},
    {"alikeShuffleSwaps", &BreakParameters::alikeShuffleSwaps},
    {"confidentNats", &BreakParameters::confidentNats},
    {"listedTrustedFrom", &BreakParameters::listedTrustedFrom},
    {"wordsTrustedFrom", &BreakParameters::wordsTrustedFrom},
    {"confidentKnownWords", &BreakParameters::confidentKnownWords},
    {"farKnownWords", &BreakParameters::farKnownWords},
};

}  // namespace

bool SetBreakParameter(BreakParameters& parameters, std::string_view name, double value)
{
    for (const Named& p : kParameters) {
        if (p.name != name)
            continue;
        if (const auto* f = std::get_if<double BreakParameters::*>(&p.field)) {
            if (!std::isfinite(value))
                return false;
            parameters.*(*f) = value;
            return true;
        }
        if (value != std::floor(value) || std::fabs(value) > 1e9)
            return false;
        if (const auto* f = std::get_if<bool BreakParameters::*>(&p.field)) {
            if (value != 0 && value != 1)
                return false;
            parameters.*(*f) = value != 0;
            return true;
        }
        parameters.*std::get<int BreakParameters::*>(p.field) = static_cast<int>(value);
        return true;
    }
    return false;
}

}  // namespace valtrin
