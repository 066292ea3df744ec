// SPDX-License-Identifier: GPL-3.0-or-later
// Derives the lexicon's tables from the two lexicon files, so that no run
// builds them (see src/analysis/LexiconTables.h).
//   derive_lexicon LEXIKON PAARE AUSGABE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/LexiconTables.h"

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
        std::fprintf(stderr, "Aufruf: derive_lexicon LEXIKON PAARE AUSGABE\n");
        return 2;
    }
    std::vector<std::uint8_t> lexicon, pairs;
    if (!readAll(argv[1], lexicon) || !readAll(argv[2], pairs) || lexicon.empty() || pairs.empty()) {
        std::fprintf(stderr, "derive_lexicon: Lexikondateien nicht lesbar\n");
        return 1;
    }
    const auto tables = valtrin::DeriveLexiconTables(lexicon.data(), lexicon.data() + lexicon.size(), pairs.data(),
                                                     pairs.data() + pairs.size());
    const std::string bytes = valtrin::SaveLexiconTables(tables);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "derive_lexicon: %s nicht geschrieben\n", argv[3]);
        return 1;
    }
    return 0;
}
