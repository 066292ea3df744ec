// SPDX-License-Identifier: GPL-3.0-or-later
// Derives the tables the program would otherwise compute on every start from
// the German model files (see src/analysis/ModelTables.h).
//   derive_tables QUADGRAMS WORDS OUT
#include <cstdio>
#include <string>
#include <vector>

#include "ToolFiles.h"
#include "analysis/LanguageModel.h"
#include "analysis/ModelTables.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: derive_tables QUADGRAMME WOERTER AUSGABE\n");
        return 2;
    }
    std::vector<std::uint8_t> quadgrams, words;
    if (!ReadWholeFile(argv[1], quadgrams) || quadgrams.size() != static_cast<std::size_t>(valtrin::kQuadgrams)
        || !ReadWholeFile(argv[2], words)) {
        std::fprintf(stderr, "derive_tables: Modelldateien nicht lesbar\n");
        return 1;
    }
    const auto tables = valtrin::DeriveModelTables(quadgrams.data(), words.data(), words.data() + words.size());
    const std::string bytes = valtrin::SaveModelTables(tables);
    if (!WriteWholeFile(argv[3], bytes)) {
        std::fprintf(stderr, "derive_tables: %s nicht geschrieben\n", argv[3]);
        return 1;
    }
    return 0;
}
