// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFile.h"

#include "Encoding.h"

namespace valtrin {

// Judges raw bytes as text or not, and decodes them to Windows-1252 by running them through one
// Utf8Reader.
bool IsText(std::string_view bytes)
{
    std::size_t control = 0;
    for (unsigned char c : bytes) {
        if (c == 0)
            return false;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F)
            ++control;
    }
    // Multiplying avoids rounding: 16 bytes may hold 2 control characters (16 <= 16) but not 3 (24
    // > 16). Empty input passes.
    return control * 8 <= bytes.size();
}

std::string DecodeText(std::string_view bytes, bool& cp1252)
{
    Utf8Reader reader(Utf8Reader::Malformed::Cp1252);
    std::string text;
    text.reserve(bytes.size());
    reader.read(bytes, text);
    reader.finish(text);
    cp1252 = reader.readsCp1252();
    return text;
}

}  // namespace valtrin
