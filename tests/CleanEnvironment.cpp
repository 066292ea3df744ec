// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program runs in the same environment, whoever starts it and
// however (CTest, a shell, a debugger): a fixed locale, the tests' own word
// list and cache, and the headless platform. Set before main, so that Qt,
// the word list and every valtrin-cli started from a test see it.
#include <cstdlib>

namespace {

const bool kClean = [] {
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    setenv("VALTRIN_WOERTERLISTE", VALTRIN_TEST_WORD_LIST, 1);
    setenv("XDG_CACHE_HOME", VALTRIN_TEST_CACHE, 1);
    setenv("QT_QPA_PLATFORM", VALTRIN_TEST_PLATFORM, 1);
    return true;
}();

}  // namespace
