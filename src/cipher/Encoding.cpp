// SPDX-License-Identifier: GPL-3.0-or-later
#include "Encoding.h"

#include <array>

namespace valtrin {

namespace {

// Codes 0x80 to 0x9F; the five unassigned codes map to the C1 control of the
// same number, as Windows does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// Only the codes 0x80 to 0x9F differ from Unicode; all others are their own code point. So 0x80
// gives U+20AC, while 0xE4 stays U+00E4.
char32_t AnsiToUnicode(unsigned char c) { return c >= 0x80 && c <= 0x9F ? kHigh[c - 0x80] : c; }

char UnicodeToAnsi(char32_t u)
{
    // Below 0x80 and from 0xA0 to 0xFF the number is the same in both. What lies between is found
    // only through the table: U+0081 has an entry and comes back as 0x81, U+0080 has none and
    // becomes '?'.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

void AppendAnsi(char32_t u, std::string& out)
{
    // Spaces the page lacks (thin, narrow no-break, ...) stay spaces, so
    // that groups or words they divide stay apart.
    const bool space = (u >= 0x2000 && u <= 0x200A) || u == 0x202F || u == 0x205F || u == 0x3000;
    if (u == kCapitalSharpS)
        out.append("SS");
    else if (space)
        out.push_back('\xA0');
    else
        out.push_back(UnicodeToAnsi(u));
}

// Closes the open sequence as malformed. Nothing of that sequence has been written yet, so
// `pending_` must hold all its bytes: the Cp1252 case writes them out raw and loses none. Clearing
// `missing_` makes the next byte start a new sequence.
void Utf8Reader::malformed(std::string& out)
{
    if (malformed_ == Malformed::Cp1252) {
        cp1252_ = true;
        out.append(pending_);
    } else if (malformed_ == Malformed::Refuse) {
        refusedAt_ = sequenceStart_;
    } else {
        out.push_back('?');
    }
    pending_.clear();
    missing_ = 0;
}

void Utf8Reader::read(std::string_view bytes, std::string& out)
{
    // `seen_` moves past this piece at once, so the old value is kept to count offsets from the
    // start of the input.
    const std::uint64_t seen = seen_;
    seen_ += bytes.size();
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Tested for each byte, since `malformed` may set it in the middle of a piece; it also
        // makes later calls write nothing.
        if (refusedAt_)
            return;
        if (cp1252_) {  // the byte is the code
            out.append(bytes.substr(i));
            return;
        }
        if (missing_ == 0 && c < 0x80) {  // a run of ASCII, the common case, at once
            std::size_t end = i + 1;
            while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80)
                ++end;
            out.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        if (missing_ > 0) {
            // The byte that breaks a sequence is not consumed: C3 41 gives '?' and then 'A'. After
            // a switch to Cp1252 the next round copies from this same byte on.
            if (c < low_ || c > high_) {
                malformed(out);  // and the byte starts afresh
                continue;
            }
            pending_.push_back(static_cast<char>(c));
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC,
            // written as 0x80.
            value_ = (value_ << 6) | (c & 0x3F);
            // Only the second byte of a sequence can have narrower bounds; the later ones take the
            // full range again.
            low_ = 0x80;
            high_ = 0xBF;
            ++i;
            if (--missing_ == 0) {
                AppendAnsi(value_, out);
                pending_.clear();
            }
            continue;
        }
        sequenceStart_ = seen + i;
        ++i;
        // Kept before the byte is judged, so that `malformed` below has it even when it cannot
        // start a sequence.
        pending_.assign(1, static_cast<char>(c));
        low_ = 0x80;
        high_ = 0xBF;
        // C0 and C1 are left out because two bytes led by them could only spell values below 0x80,
        // which one byte holds.
        if (c >= 0xC2 && c <= 0xDF) {
            missing_ = 1, value_ = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            missing_ = 2, value_ = c & 0x0F;
            if (c == 0xE0)
                low_ = 0xA0;  // overlong below
            if (c == 0xED)
                high_ = 0x9F;  // surrogates above
        } else if (c >= 0xF0 && c <= 0xF4) {
            missing_ = 3, value_ = c & 0x07;
            if (c == 0xF0)
                low_ = 0x90;  // overlong below
            if (c == 0xF4)
                high_ = 0x8F;  // past U+10FFFF above
        } else {
            malformed(out);  // a stray continuation byte, C0, C1 or F5 to FF
        }
    }
}

void Utf8Reader::finish(std::string& out)
{
    // A cut-off sequence counts once, however many of its bytes came. After a refusal `missing_`
    // is 0, so the recorded place stays as it is.
    if (missing_ > 0)
        malformed(out);
}

std::string Utf8ToAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    Utf8Reader reader(Utf8Reader::Malformed::Question);
    reader.read(utf8, out);
    reader.finish(out);
    return out;
}

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const char ch = ansi[i];
        if (static_cast<unsigned char>(ch) < 0x80) {  // a run of ASCII (all that the cipher writes) at once
            std::size_t end = i + 1;
            while (end < ansi.size() && static_cast<unsigned char>(ansi[end]) < 0x80)
                ++end;
            out.append(ansi.substr(i, end - i));
            // The loop's own step then lands on `end`, the first byte after the run.
            i = end - 1;
            continue;
        }
        const char32_t u = AnsiToUnicode(static_cast<unsigned char>(ch));
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // Three bytes are enough, as no value in the table is above U+2122. For 0x80 this
            // writes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

}  // namespace valtrin
