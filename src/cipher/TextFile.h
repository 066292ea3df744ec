// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files as they come from outside, for the window and valtrin-cli alike:
// whether a file is text at all, and its bytes as the program's text.
#include <string>
#include <string_view>

namespace valtrin {

// Whether bytes are text a person wrote: no NUL, and control characters
// (other than tab, line and page breaks) at most one byte in eight.
bool IsText(std::string_view bytes);

// The bytes as Windows-1252 text: UTF-8, and from the first byte that is no
// UTF-8 on, Windows-1252 (Utf8Reader::Malformed::Cp1252, as valtrin-cli reads
// its input). `cp1252` tells whether that happened.
std::string DecodeText(std::string_view bytes, bool& cp1252);

}  // namespace valtrin
