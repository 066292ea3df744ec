// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of valtrin-cli: options and their values, before any
// command looks at them.
#include <optional>
#include <string>
#include <vector>

namespace valtrin::cli {

// Wrong use of the tool: a one-line German message (UTF-8), exit code 2.
struct UsageError {
    std::string message;
};

// The options, as bits, so that a command can say which it takes.
enum Option : unsigned {
    kKeyword = 1u << 0,    // -k, --schluessel
    kPosition = 1u << 1,   // -p, --stelle
    kJson = 1u << 2,       // --json
    kPlaintext = 1u << 3,  // --klartext
    kEncoding = 1u << 4,   // --encoding
    kGroups = 1u << 5,     // --gruppen: the ciphertext is in groups of five
    kWords = 1u << 6,      // --woerter: the ciphertext is divided into words
};

struct Arguments {
    bool help = false;
    bool version = false;
    std::string command;
    std::optional<std::string> keyword;   // UTF-8
    std::optional<std::string> position;  // UTF-8
    std::optional<std::string> encoding;
    bool json = false;
    bool plaintext = false;
    bool groups = false;
    bool words = false;
    unsigned given = 0;                   // the options given, as bits
    std::vector<std::string> operands;    // the command's file, if any
};

// Options may stand anywhere; "--" ends them; each may be given once.
Arguments ParseArguments(int argc, char** argv);

// The spelling of an option for messages, such as "-k".
std::string OptionName(Option option);

}  // namespace valtrin::cli
