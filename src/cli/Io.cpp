// SPDX-License-Identifier: GPL-3.0-or-later
#include "Io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace valtrin::cli {

namespace {

constexpr std::size_t kPiece = 1 << 16;

std::string reason(int error) { return std::strerror(error); }

}  // namespace

Input::Input(const std::optional<std::string>& file, InputEncoding encoding)
    : encoding_(encoding),
      reader_(encoding == InputEncoding::Detect ? Utf8Reader::Malformed::Cp1252 : Utf8Reader::Malformed::Question)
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
    struct stat info {};
    if (fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode))
        throw IoError("Die Datei " + name_ + " kann nicht gelesen werden: Sie ist ein Verzeichnis.");
}

Input::~Input()
{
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
    if (got < sizeof buffer) {
        ended_ = true;
        if (encoding_ != InputEncoding::Cp1252)
            reader_.finish(piece);
    }
    if (reader_.readsCp1252() && !noted_) {
        noted_ = true;
        std::fputs("valtrin-cli: Die Eingabe ist kein gültiges UTF-8; sie wird als Windows-1252 gelesen.\n", stderr);
    }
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
