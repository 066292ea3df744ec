// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <cctype>
#include <string_view>

namespace valtrin::cli {

namespace {

// Turns argv into an Arguments record in one pass from left to right. The table kSpellings ties
// each option bit to its spellings and to whether it takes a value; ParseArguments matches against
// it, and OptionName reads it back for messages. The first argument that is no option becomes the
// command, later ones its operands. Bad spelling, repetition or a missing value is thrown as
// UsageError, while whether an option suits the command is left to the caller.
struct Spelling {
    Option option;
    const char* shortForm;  // may be null
    const char* longForm;
    bool takesValue;
};

constexpr Spelling kSpellings[] = {
    {kKeyword, "-k", "--schluessel", true},
    {kPosition, "-p", "--stelle", true},
    {kJson, nullptr, "--json", false},
    {kPlaintext, nullptr, "--klartext", false},
    {kEncoding, nullptr, "--encoding", true},
    {kGroups, nullptr, "--gruppen", false},
    {kWords, nullptr, "--woerter", false},
};

// A negative number is a value or an operand, not an option.
bool looksLikeOption(std::string_view arg)
{
    // A lone "-" is too short to be an option and so can stand for standard input as an operand.
    return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
}

}  // namespace

std::string OptionName(Option option)
{
    for (const Spelling& s : kSpellings)
        if (s.option == option)
            return s.shortForm ? s.shortForm : s.longForm;
    return {};
}

Arguments ParseArguments(int argc, char** argv)
{
    Arguments a;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || !looksLikeOption(arg)) {
            if (a.command.empty())
                a.command = arg;
            else
                a.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            a.help = true;
            continue;
        }
        if (arg == "--version") {
            a.version = true;
            continue;
        }
        // --stelle=3 as well as --stelle 3.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        // For "--stelle=3" equals is 8 and the name "--stelle". With npos the whole argument is
        // the name, so "-p=3" is not split and is refused as unknown.
        const std::string name = arg.substr(0, equals);
        const Spelling* spelling = nullptr;
        for (const Spelling& s : kSpellings)
            if ((s.shortForm && name == s.shortForm) || name == s.longForm)
                spelling = &s;
        if (!spelling)
            throw UsageError{"Unbekannte Option '" + arg + "'."};
        // The bit is shared by both spellings, so "-p 1 --stelle 2" counts as a repetition too.
        if (a.given & spelling->option)
            throw UsageError{"Die Option " + name + " ist doppelt angegeben."};
        a.given |= spelling->option;
        std::string value;
        if (spelling->takesValue) {
            // "--schluessel=" gives an empty value, which is not the same as a missing one. The
            // separate form takes the next argument whatever it looks like, so "-k --json" makes
            // "--json" the keyword.
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < argc)
                value = argv[++i];
            else
                throw UsageError{"Option " + name + " braucht einen Wert."};
        } else if (equals != std::string::npos) {
            throw UsageError{"Option " + name + " nimmt keinen Wert."};
        }
        switch (spelling->option) {
        case kKeyword: a.keyword = value; break;
        case kPosition: a.position = value; break;
        case kEncoding: a.encoding = value; break;
        case kJson: a.json = true; break;
        case kPlaintext: a.plaintext = true; break;
        case kGroups: a.groups = true; break;
        case kWords: a.words = true; break;
        }
    }
    return a;
}

}  // namespace valtrin::cli
