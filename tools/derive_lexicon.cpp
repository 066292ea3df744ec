// SPDX-License-Identifier: GPL-3.0-or-later
// Derives the lexicon's tables from the three lexicon files, so that no run
// builds them (see src/analysis/LexiconTables.h).
//   derive_lexicon LEXIKON PAARE KLASSEN AUSGABE
#include <cstdio>
#include <string>
#include <vector>

#include "ToolFiles.h"
#include "analysis/LexiconTables.h"

// Runs in strict order, reading all three inputs, deriving, serialising, then writing, and stops
// at the first stage that fails. The exit code is 2 for a wrong argument count, 1 for a failed
// stage and 0 once the output is written.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: derive_lexicon LEXIKON PAARE KLASSEN AUSGABE\n");
        return 2;
    }
    std::vector<std::uint8_t> lexicon, pairs, classes;
    // An empty lexicon or pair file counts as unreadable, but an empty class file passes here and
    // is left to the wordClasses test below.
    if (!ReadWholeFile(argv[1], lexicon) || !ReadWholeFile(argv[2], pairs) || !ReadWholeFile(argv[3], classes)
        || lexicon.empty() || pairs.empty()) {
        std::fprintf(stderr, "derive_lexicon: Lexikondateien nicht lesbar\n");
        return 1;
    }
    const auto tables = valtrin::DeriveLexiconTables(lexicon.data(), lexicon.data() + lexicon.size(), pairs.data(),
                                                     pairs.data() + pairs.size(), classes.data(),
                                                     classes.data() + classes.size());
    // Tested before saving, so a class file that doesn't fit leaves AUSGABE untouched.
    if (tables.wordClasses.empty()) {
        std::fprintf(stderr, "derive_lexicon: %s gehört nicht zu diesem Lexikon\n", argv[3]);
        return 1;
    }
    const std::string bytes = valtrin::SaveLexiconTables(tables);
    if (!WriteWholeFile(argv[4], bytes)) {
        std::fprintf(stderr, "derive_lexicon: %s nicht geschrieben\n", argv[4]);
        return 1;
    }
    return 0;
}
