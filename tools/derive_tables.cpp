// SPDX-License-Identifier: GPL-3.0-or-later
// Derives the tables the program would otherwise compute on every start from
// the German model files (see src/analysis/ModelTables.h).
//   derive_tables QUADGRAMS WORDS OUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/LanguageModel.h"
#include "analysis/ModelTables.h"

namespace {

bool readAll(const char* path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: derive_tables QUADGRAMME WOERTER AUSGABE\n");
        return 2;
    }
    std::vector<std::uint8_t> quadgrams, words;
    if (!readAll(argv[1], quadgrams) || quadgrams.size() != static_cast<std::size_t>(valtrin::kQuadgrams)
        || !readAll(argv[2], words)) {
        std::fprintf(stderr, "derive_tables: Modelldateien nicht lesbar\n");
        return 1;
    }
    const auto tables = valtrin::DeriveModelTables(quadgrams.data(), words.data(), words.data() + words.size());
    const std::string bytes = valtrin::SaveModelTables(tables);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "derive_tables: %s nicht geschrieben\n", argv[3]);
        return 1;
    }
    return 0;
}
