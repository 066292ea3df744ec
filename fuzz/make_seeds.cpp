// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seeds that only the program can make: a small word-list index
// and small model tables (the part after the next-letter bytes). Usage:
// make_seeds FOLDER; the seeds go to FOLDER/<target>/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/ModelTables.h"
#include "analysis/WordList.h"

using namespace valtrin;

namespace {

void write(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    // Copies the raw bytes to the end, NULs included; a file that cannot be opened gives an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: make_seeds ORDNER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);  // the index is written there first
    const std::filesystem::path scratch = folder / "seed.index";
    const WordList list = WordList::FromWords({"Fischer", "Boot", "Fischerboot", "Haus", "Zebra", "Ende", "Endung"});
    // The source's size and time can be made up, as the fuzz target takes both from the seed's own
    // bytes before loading.
    list.saveIndex(scratch.string(), 1234, 5678);
    write(folder / "fuzz_wordlist_index" / "seed", read(scratch.string()));
    std::filesystem::remove(scratch);

    const std::vector<std::string> words{"AB", "ABER", "DER", "DIE", "HAUS"};
    ModelTables tables;
    // These 456976 filler bytes are cut off again below; the fuzz target puts the same ones before
    // its input.
    tables.nextLetters.assign(26 * 26 * 26 * 26, 7);
    for (int k = 0; k < 26; ++k)
        tables.letterLogs[k] = -static_cast<float>(k);
    const auto trie = [&](bool backward) {
        std::vector<std::string> spelt = words;
        if (backward)
            for (std::string& w : spelt)
                w.assign(w.rbegin(), w.rend());
        // Costs follow the sorted place, so they differ by direction: DIE is fourth forwards and
        // costs 13, but as EID it is second backwards and costs 11.
        std::sort(spelt.begin(), spelt.end());
        return CostTrie(spelt.size(), [&](std::size_t i) { return std::string_view(spelt[i]); },
                        [](CostTrie::Node& n, std::size_t i) { n.facts.cost = static_cast<std::int32_t>(10 + i); });
    };
    tables.forward = trie(false);
    tables.backward = trie(true);
    const std::string bytes = SaveModelTables(tables);
    // Counted from the end: the letter logs, 8 bytes and 16 for each node of both tries are kept.
    // The rest is the start that the fuzz target prepends itself, so a seed holding it would give
    // the reader that part twice.
    const std::size_t head = bytes.size() - sizeof tables.letterLogs - 8 - 16 * (tables.forward.nodes.size() + tables.backward.nodes.size());
    write(folder / "fuzz_model_tables" / "seed", bytes.substr(head));
    return 0;
}
