// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of valtrin-cli, one argument after each NUL: it is either
// refused with a message or read so that every value and operand is one of
// the arguments given and the options said to be given are the ones set.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "cli/Options.h"

using namespace valtrin::cli;

namespace {

bool among(const std::vector<std::string>& args, const std::string& value)
{
    // A value also stands after "=" in a long option.
    return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
        return arg == value || (arg.size() > value.size() && arg.compare(arg.size() - value.size(), value.size(), value) == 0
                                && arg[arg.size() - value.size() - 1] == '=');
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"valtrin-cli"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty())
        args.push_back(current);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    try {
        const Arguments a = ParseArguments(static_cast<int>(args.size()), argv.data());
        VALTRIN_REQUIRE(a.command.empty() ? a.operands.empty() : among(args, a.command));
        for (const std::string& operand : a.operands)
            VALTRIN_REQUIRE(among(args, operand));
        VALTRIN_REQUIRE(((a.given & kKeyword) != 0) == a.keyword.has_value());
        VALTRIN_REQUIRE(((a.given & kPosition) != 0) == a.position.has_value());
        VALTRIN_REQUIRE(((a.given & kEncoding) != 0) == a.encoding.has_value());
        VALTRIN_REQUIRE(((a.given & kJson) != 0) == a.json);
        VALTRIN_REQUIRE(((a.given & kGroups) != 0) == a.groups);
        VALTRIN_REQUIRE(((a.given & kWords) != 0) == a.words);
        VALTRIN_REQUIRE(((a.given & kPlaintext) != 0) == a.plaintext);
        if (a.keyword)
            VALTRIN_REQUIRE(among(args, *a.keyword));
        if (a.position)
            VALTRIN_REQUIRE(among(args, *a.position));
    } catch (const UsageError& e) {
        VALTRIN_REQUIRE(!e.message.empty());
    }
    return 0;
}
