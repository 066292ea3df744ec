// SPDX-License-Identifier: GPL-3.0-or-later
// The value the breaker ranks answers by, for an answer given from outside:
// the benchmarks tell a search that missed from a model that preferred.
#include <random>

#include "../cipher/Normalize.h"
#include "Breaker.h"
#include "LanguageModel.h"
#include "breaker/KeywordSearch.h"
#include "breaker/Sample.h"
#include "breaker/Valuation.h"

namespace valtrin {

using namespace breaker;

double AnswerValue(std::string_view ciphertext, const Alphabet& row, const std::optional<KeywordForm>& keyword,
                   const BreakOptions& options)
{
    const std::string letters = CipherLettersOf(ciphertext);
    if (letters.empty())
        return 0;
    const BreakParameters& p = options.parameters;
    Valuation valuation(SampleLetters(letters, static_cast<std::size_t>(p.searchLetters), p), options.words, p);
    valuation.divide(WordsWithin(WordsOf(ciphertext, options.layout), static_cast<std::size_t>(p.searchLetters)));
    if (keyword) {
        std::mt19937 unused(0);
        KeyState st = KeyStateOf(keyword->keyword, keyword->position);
        KeywordSearch(valuation, unused, p).rate(st);
        return static_cast<double>(st.value()) * kModelStep;
    }
    const Rating r = valuation.rating(row);
    return static_cast<double>(r.total() - valuation.generalCost()) * kModelStep;
}

}  // namespace valtrin
