// SPDX-License-Identifier: GPL-3.0-or-later
#include "RareLetters.h"

#include <algorithm>

#include "../LanguageModel.h"
#include "Sample.h"
#include "Valuation.h"

namespace valtrin::breaker {

// A rare letter that reads as well as another is a guess: one wrong letter
// in 150 was called certain, and XYLOPHON read YXLOPHON (X and Y met once).
bool RareLettersPinned(std::string_view letters, const WordList* words, const BreakParameters& parameters,
                       const Alphabet& row, bool general)
{
    // On the letters the answer was checked on, where rare letters occur
    // more often than in the sample searched.
    const std::size_t judged = std::min(letters.size(), static_cast<std::size_t>(parameters.checkLetters));
    Valuation judge(SampleLetters(letters, judged, parameters), words, parameters);
    const auto rare = [&](int c) { return judge.count(c) != 0 && judge.count(c) <= parameters.rareLetterCount; };
    Map d = MapOfRow(row);
    const Score here = judge.rating(d).total();
    const auto margin = static_cast<Score>(parameters.rareLetterNats / kModelStep);
    for (int x = 0; x < 26; ++x) {
        if (!rare(x))
            continue;
        for (int y = 0; y < 26; ++y) {
            const bool lacked = judge.count(y) == 0;
            const bool otherRare = general && y > x && rare(y);  // each rare pair once
            if (!lacked && !otherRare)
                continue;
            std::swap(d[x], d[y]);
            const Score other = judge.rating(d).total();
            std::swap(d[x], d[y]);
            if (here - other < margin)
                return false;
        }
    }
    return true;
}

}  // namespace valtrin::breaker
