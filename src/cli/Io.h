// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input and output of valtrin-cli: read in pieces, every failure a German
// message (exit code 1), nothing half-written reported as success.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cipher/Encoding.h"

namespace valtrin::cli {

// A failure to read or write; the message is UTF-8 and ends the run with exit code 1.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class InputEncoding {
    Detect,  // UTF-8, or Windows-1252 from the first byte that is no UTF-8 on
    Utf8,
    Cp1252,
};

// How text in that encoding is read when it is not simply Windows-1252:
// detected (UTF-8, else Windows-1252 from the first fault on) or refused at
// the first fault.
Utf8Reader ReaderFor(InputEncoding encoding);

// A file, or standard input for none or "-", as Windows-1252 text in pieces.
class Input {
public:
    Input(const std::optional<std::string>& file, InputEncoding encoding);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The next piece of text; false at the end of the input.
    bool next(std::string& piece);
    std::string readAll();

private:
    std::FILE* file_ = nullptr;
    std::string name_;
    bool own_ = false;
    bool ended_ = false;
    InputEncoding encoding_;
    Utf8Reader reader_;
    bool noted_ = false;
};

// The message for text that must be UTF-8 and is not (UTF-8): `what` names
// it ("Die Datei 'x'"), `at` is the byte where the fault starts.
std::string NotUtf8(const std::string& what, std::uint64_t at);

// Standard output, every write checked.
class Output {
public:
    void write(std::string_view utf8);
    void writeAnsi(std::string_view ansi);
    // Flushes; throws when anything could not be written.
    void finish();
};

}  // namespace valtrin::cli
