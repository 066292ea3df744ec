#pragma once
// German letter quadgram statistics and frequent words, built from
// public-domain novels by tools/build_model and embedded in the program.
#include <cstdint>
#include <string_view>
#include <vector>

namespace valtrin {

// Byte q of a quadgram stands for the natural log probability kModelFloor + q * kModelStep.
inline constexpr double kModelFloor = -25.0;
inline constexpr double kModelStep = 21.0 / 255.0;
inline constexpr int kQuadgrams = 26 * 26 * 26 * 26;

// Mean quadgram byte of German prose (the training novels): its score per letter.
inline constexpr double kGermanMeanUnits = 193.9;

// The score per quadgram that lies the given number of nats per letter below
// German prose.
constexpr double GermanLevel(double natsBelow) { return kGermanMeanUnits - natsBelow / kModelStep; }

// 26^4 bytes, indexed ((a*26+b)*26+c)*26+d with letters 0 to 25.
const std::uint8_t* GermanQuadgrams();

// Sum of the quadgram bytes of a text of capitals A to Z (higher is more German).
std::int64_t QuadgramScore(std::string_view letters);

// German words: the best reading of letters 0 to 25 as a run of frequent
// words, each costing -log p / kModelStep, with unknown stretches costing
// unknownCost a letter. The text may start with the end of a word and stop
// inside one (such a part costs as much as all the words it may belong to
// together). Returns minus the total cost; `best` is scratch space.
std::int32_t WordScore(const std::uint8_t* letters, std::size_t n, std::int32_t unknownCost,
                       std::vector<std::int32_t>& best);

}  // namespace valtrin
