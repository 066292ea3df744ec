// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The breaker's parameters for a benchmark run: BREAKER_SET="name=value,..."
// sets any of them by name without recompiling.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/Breaker.h"

// The parameters as BREAKER_SET gives them; exits on a name it does not know.
inline valtrin::BreakParameters parametersFromEnvironment()
{
    valtrin::BreakParameters parameters;
    const char* set = std::getenv("BREAKER_SET");
    for (std::string rest = set ? set : ""; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string item = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos || !valtrin::SetBreakParameter(parameters, item.substr(0, eq), std::atof(item.c_str() + eq + 1))) {
            std::fprintf(stderr, "BREAKER_SET: %s?\n", item.c_str());
            std::exit(2);
        }
        std::printf("parameter %s\n", item.c_str());
    }
    return parameters;
}

