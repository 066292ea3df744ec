// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// German's reference frequencies, as the main window's reference lists show
// them and as "Code knacken", Analyse and the breaker read them: the letters,
// the most frequent pairs and triples, each with its share. One table; the
// lists are filled from it.
#include <array>
#include <string_view>

#include "../cipher/Text.h"

namespace valtrin {

struct ReferenceShare {
    std::string_view run;    // a letter, pair or triple, in capitals
    double percent;          // its share of German text
    std::string_view shown;  // the share as the list shows it (Windows-1252)
};

// By falling share.
inline constexpr std::array<ReferenceShare, 26> kGermanLetters = {{
    {"E", 17.5, "~ 17,5 %"}, {"N", 9.8, "~ 9,8 %"},   {"I", 7.7, "~ 7,7 %"},   {"R", 7.2, "~ 7,2 %"},
    {"S", 7.1, "~ 7,1 %"},   {"A", 6.5, "~ 6,5 %"},   {"T", 6.1, "~ 6,1 %"},   {"D", 4.9, "~ 4,9 %"},
    {"H", 4.5, "~ 4,5 %"},   {"U", 4.3, "~ 4,3 %"},   {"L", 3.5, "~ 3,5 %"},   {"G", 3.0, "~ 3,0 %"},
    {"C", 2.9, "~ 2,9 %"},   {"O", 2.7, "~ 2,7 %"},   {"M", 2.5, "~ 2,5 %"},   {"B", 1.9, "~ 1,9 %"},
    {"F", 1.7, "~ 1,7 %"},   {"W", 1.7, "~ 1,7 %"},   {"K", 1.3, "~ 1,3 %"},   {"Z", 1.1, "~ 1,1 %"},
    {"P", 0.9, "~ 0,9 %"},   {"V", 0.8, "~ 0,8 %"},   {"J", 0.3, "~ 0,3 %"},   {"Y", 0.03, "~ 0,03 %"},
    {"X", 0.03, "~ 0,03 %"}, {"Q", 0.03, "~ 0,03 %"},
}};

inline constexpr std::array<ReferenceShare, 10> kGermanPairs = {{
    {"EN", 3.9, "~ 3,9 %"}, {"ER", 3.7, "~ 3,7 %"}, {"CH", 2.7, "~ 2,7 %"}, {"TE", 2.3, "~ 2,3 %"},
    {"DE", 2.0, "~ 2,0 %"}, {"ND", 2.0, "~ 2,0 %"}, {"EI", 1.9, "~ 1,9 %"}, {"IE", 1.8, "~ 1,8 %"},
    {"IN", 1.7, "~ 1,7 %"}, {"ES", 1.5, "~ 1,5 %"},
}};

inline constexpr std::array<ReferenceShare, 12> kGermanTriples = {{
    {"EIN", 1.2, "~ 1,2 %"}, {"ICH", 1.1, "~ 1,1 %"}, {"NDE", 0.9, "~ 0,9 %"}, {"DIE", 0.9, "~ 0,9 %"},
    {"UND", 0.9, "~ 0,9 %"}, {"DER", 0.9, "~ 0,9 %"}, {"CHE", 0.8, "~ 0,8 %"}, {"END", 0.8, "~ 0,8 %"},
    {"GEN", 0.7, "~ 0,7 %"}, {"SCH", 0.7, "~ 0,7 %"}, {"CHT", 0.6, "~ 0,6 %"}, {"DEN", 0.6, "~ 0,6 %"},
}};

// German letters by falling frequency, as the reference list shows them.
inline constexpr Letters kGermanOrder = [] {
    Letters order{};
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = kGermanLetters[k].run[0];
    return order;
}();

}  // namespace valtrin
