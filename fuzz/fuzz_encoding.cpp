// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of outside text: UTF-8 read whole or in pieces gives the same
// text, in every way of treating malformed input; a text file is read by the
// same rule; Windows-1252 text written as UTF-8 reads back as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Check.h"
#include "cipher/Encoding.h"
#include "cipher/TextFile.h"

using namespace valtrin;

namespace {

std::string readInPieces(std::string_view bytes, Utf8Reader::Malformed malformed, std::size_t step, bool& cp1252,
                         std::optional<std::uint64_t>* refusedAt = nullptr)
{
    Utf8Reader reader(malformed);
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += step)
        reader.read(bytes.substr(at, step), out);
    reader.finish(out);
    cp1252 = reader.readsCp1252();
    if (refusedAt)
        *refusedAt = reader.refusedAt();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses where the pieces are cut.
    const std::size_t step = 1 + data[0] % 7;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (auto malformed : {Utf8Reader::Malformed::Question, Utf8Reader::Malformed::Cp1252}) {
        bool wholeCp1252 = false, piecesCp1252 = false;
        const std::string whole = readInPieces(bytes, malformed, bytes.size() + 1, wholeCp1252);
        const std::string pieces = readInPieces(bytes, malformed, step, piecesCp1252);
        VALTRIN_REQUIRE(whole == pieces);
        VALTRIN_REQUIRE(wholeCp1252 == piecesCp1252);
        if (malformed == Utf8Reader::Malformed::Question)
            VALTRIN_REQUIRE(whole == Utf8ToAnsi(bytes));
        // Input that is UTF-8 throughout is read alike either way.
        if (malformed == Utf8Reader::Malformed::Cp1252 && !wholeCp1252) {
            bool unused = false;
            VALTRIN_REQUIRE(whole == readInPieces(bytes, Utf8Reader::Malformed::Question, bytes.size() + 1, unused));
        }
    }
    // Refused from the first fault on: cut anywhere, the same place; before
    // it, the text as read leniently; without a fault, all of it.
    {
        bool unused = false;
        std::optional<std::uint64_t> wholeAt, piecesAt;
        const std::string whole = readInPieces(bytes, Utf8Reader::Malformed::Refuse, bytes.size() + 1, unused, &wholeAt);
        const std::string pieces = readInPieces(bytes, Utf8Reader::Malformed::Refuse, step, unused, &piecesAt);
        VALTRIN_REQUIRE(whole == pieces && wholeAt == piecesAt);
        const std::size_t good = wholeAt ? static_cast<std::size_t>(*wholeAt) : bytes.size();
        VALTRIN_REQUIRE(good <= bytes.size());
        VALTRIN_REQUIRE(whole == Utf8ToAnsi(bytes.substr(0, good)));
        bool cp1252 = false;
        readInPieces(bytes, Utf8Reader::Malformed::Cp1252, step, cp1252);
        VALTRIN_REQUIRE(cp1252 == wholeAt.has_value());
    }
    // A text file is decoded as the lenient reader reads it whole, and a
    // NUL makes it no text.
    {
        bool cp1252 = false, fileCp1252 = false;
        const std::string lenient = readInPieces(bytes, Utf8Reader::Malformed::Cp1252, bytes.size() + 1, cp1252);
        VALTRIN_REQUIRE(DecodeText(bytes, fileCp1252) == lenient && fileCp1252 == cp1252);
        if (bytes.find('\0') != std::string_view::npos)
            VALTRIN_REQUIRE(!IsText(bytes));
    }
    // Any Windows-1252 text goes out as UTF-8 and comes back unchanged.
    const std::string utf8 = AnsiToUtf8(bytes);
    bool cp1252 = false;
    VALTRIN_REQUIRE(readInPieces(utf8, Utf8Reader::Malformed::Question, step, cp1252) == bytes);
    VALTRIN_REQUIRE(!cp1252);
    return 0;
}
