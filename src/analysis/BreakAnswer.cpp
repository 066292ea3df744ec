// SPDX-License-Identifier: GPL-3.0-or-later
// An answer as the user is shown it: the judgement in German, the plaintext
// laid out or in groups, and the keyword and position for the fields.
#include "../cipher/Normalize.h"
#include "../cipher/Substitution.h"
#include "Breaker.h"

namespace valtrin {

std::string BreakJudgement(const BreakResult& result)
{
    const std::string shown = " Angezeigt wird die beste gefundene L\xF6sung.";
    if (result.cipherLetters == 0 || result.confident)
        return {};
    if (result.farFromGerman)
        return "Der Geheimtext sieht nicht nach deutschem Text aus, der mit einer einfachen "
               "Buchstabenersetzung verschl\xFCsselt wurde." + shown;
    if (result.repetitive)
        return "Der Geheimtext wiederholt sich zu sehr, um sicher zu sein." + shown;
    if (result.shortText)
        return "Der Geheimtext ist zu kurz, um sicher zu sein." + shown;
    // Long enough, yet some letter stands only in rare words or names, or
    // could as well be another one.
    return "Die L\xF6sung ist nicht sicher: Einzelne Buchstaben bestimmt der Text nicht eindeutig." + shown;
}

std::string ShownPlaintext(std::string_view ciphertext, const BreakResult& result)
{
    std::string shown;
    ShownPlaintextStream(result).append(ciphertext, shown);
    return shown;
}

void ShownPlaintextStream::append(std::string_view cipherPiece, std::string& out)
{
    if (result_.wordDivided)
        out += DecryptLaidOut(cipherPiece, result_.row);
    else
        groups_.append(InverseSubstituteLetters(CipherLettersOf(cipherPiece), result_.row), out);
}

KeywordForm KeywordFields(const Alphabet& row)
{
    if (auto form = RecoverKeyword(row, kKeywordFormMaxLength))
        return *form;
    return {std::string(row.begin(), row.end()), 0};
}

KeywordForm KeywordFields(const BreakResult& result)
{
    return result.keyword ? *result.keyword : KeywordFields(result.row);
}

}  // namespace valtrin
