// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a fuzz target asserts: a property that must hold for every input. A
// broken one ends the run with its name, and libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#define VALTRIN_REQUIRE(condition)                                                        \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
