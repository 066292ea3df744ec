// SPDX-License-Identifier: GPL-3.0-or-later
#include "Io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace valtrin::cli {

namespace {

// Reads a file or standard input in pieces of up to 65536 bytes, turns them into Windows-1252
// text, and writes to standard output with the result checked. Input::next does the reading; the
// constructor's check and readAll() loop over it, while reader_ carries the decoding from one
// piece to the next. Failures are thrown as IoError. Output::finish has to come last, because
// buffered output may fail only when it is flushed.
constexpr std::size_t kPiece = 1 << 16;

std::string reason(int error) { return std::strerror(error); }

}  // namespace

Input::Input(const std::optional<std::string>& file, InputEncoding encoding)
    : encoding_(encoding),
      reader_(ReaderFor(encoding))
{
    if (!file || *file == "-") {
        file_ = stdin;
        name_ = "Standardeingabe";
        return;
    }
    name_ = "'" + *file + "'";
    file_ = std::fopen(file->c_str(), "rb");
    if (!file_)
        throw IoError("Die Datei " + name_ + " kann nicht gelesen werden: " + reason(errno) + ".");
    own_ = true;
    // Zeroed, so that after a failed fstat the mode is neither a directory nor a regular file and
    // the check below is skipped.
    struct stat info {};
    if (fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode))
        throw IoError("Die Datei " + name_ + " kann nicht gelesen werden: Sie ist ein Verzeichnis.");
    // Input that must be UTF-8 is checked whole before anything is written,
    // where it can be read twice; from a pipe the fault ends the run where
    // it stands.
    if (encoding == InputEncoding::Utf8 && S_ISREG(info.st_mode)) {
        std::string piece;
        // The pieces are thrown away; the loop runs only for the IoError that next() throws at a
        // fault.
        while (next(piece)) {
        }
        if (std::fseek(file_, 0, SEEK_SET) != 0)
            throw IoError("Die Datei " + name_ + " kann nicht gelesen werden: " + reason(errno) + ".");
        // The check has used up both the end flag and the decoder; without resetting them the real
        // pass would return nothing.
        ended_ = false;
        reader_ = ReaderFor(encoding);
    }
}

Utf8Reader ReaderFor(InputEncoding encoding)
{
    return Utf8Reader(encoding == InputEncoding::Detect ? Utf8Reader::Malformed::Cp1252 : Utf8Reader::Malformed::Refuse);
}

std::string NotUtf8(const std::string& what, std::uint64_t at)
{
    return what + " ist kein gültiges UTF-8: Das Byte an Stelle " + std::to_string(at)
           + " (ab 0 gezählt) beginnt keine gültige Folge. Ohne --encoding utf-8 wird, was kein UTF-8 ist, als Windows-1252 gelesen.";
}

Input::~Input()
{
    // Standard input is borrowed and stays open.
    if (own_)
        std::fclose(file_);
}

bool Input::next(std::string& piece)
{
    piece.clear();
    if (ended_)
        return false;
    char buffer[kPiece];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file_);
    if (got < sizeof buffer && std::ferror(file_))
        throw IoError("Die Datei " + name_ + " kann nicht gelesen werden: " + reason(errno) + ".");
    const std::string_view bytes(buffer, got);
    if (encoding_ == InputEncoding::Cp1252)
        piece.append(bytes);
    else
        reader_.read(bytes, piece);
    // A short read without an error is the end, so the reader must now settle whatever it still
    // holds.
    if (got < sizeof buffer) {
        ended_ = true;
        if (encoding_ != InputEncoding::Cp1252)
            reader_.finish(piece);
    }
    if (const auto at = reader_.refusedAt())
        throw IoError(NotUtf8(name_ == "Standardeingabe" ? "Die Standardeingabe" : "Die Datei " + name_, *at));
    if (reader_.readsCp1252() && !noted_) {
        noted_ = true;
        std::fputs("valtrin-cli: Die Eingabe ist kein gültiges UTF-8; sie wird als Windows-1252 gelesen.\n", stderr);
    }
    // True also when bytes were read but gave no text yet, so an empty piece does not mean the
    // end.
    return got > 0 || !piece.empty();
}

std::string Input::readAll()
{
    std::string text, piece;
    while (next(piece))
        text += piece;
    return text;
}

void Output::write(std::string_view utf8)
{
    if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) != utf8.size())
        throw IoError("Die Ausgabe kann nicht geschrieben werden: " + reason(errno) + ".");
}

void Output::writeAnsi(std::string_view ansi) { write(AnsiToUtf8(ansi)); }

void Output::finish()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw IoError("Die Ausgabe kann nicht geschrieben werden: " + reason(errno) + ".");
}

}  // namespace valtrin::cli
