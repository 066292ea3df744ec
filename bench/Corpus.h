// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The held-out novels the breaker benchmarks draw their passages from.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cipher/Encoding.h"
#include "cipher/Normalize.h"

// The paragraphs (one a line) of the gzip-compressed files in `dir`, in the
// files' order, as Windows-1252 text: those with at least `minLetters` letters
// by the plaintext rule.
inline std::vector<std::string> ReadParagraphs(const std::string& dir, std::size_t minLetters)
{
    std::vector<std::string> paragraphs;
    std::vector<std::filesystem::path> files;
    // A folder that is not there reads as no texts: each benchmark says so.
    std::error_code error;
    for (std::filesystem::directory_iterator e(dir, error), end; !error && e != end; e.increment(error))
        files.push_back(e->path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        FILE* pipe = popen(("zcat '" + f.string() + "'").c_str(), "r");
        if (!pipe)
            continue;
        std::string line;
        for (int ch; (ch = fgetc(pipe)) != EOF;) {
            if (ch != '\n') {
                line.push_back(static_cast<char>(ch));
                continue;
            }
            std::string ansi = valtrin::Utf8ToAnsi(line);
            if (valtrin::PlainLettersOf(ansi).size() >= minLetters)
                paragraphs.push_back(std::move(ansi));
            line.clear();
        }
        pclose(pipe);
    }
    return paragraphs;
}
