// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the programs find their word list: Debian's German list (package
// wngerman), or the list $VALTRIN_WOERTERLISTE names, read through an index
// in the user's cache folder. The core takes the list's location from its
// callers and names no path itself.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/Breaker.h"

namespace valtrin {

inline constexpr const char* kInstalledWordList = "/usr/share/dict/ngerman";

// $XDG_CACHE_HOME/valtrin, else ~/.cache/valtrin; none when neither is an absolute path.
inline std::string UserCacheFolder()
{
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/valtrin";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.cache/valtrin";
    return {};
}

// $VALTRIN_WOERTERLISTE when it is an absolute path (another list, or the
// tests' own), else the installed list.
inline std::string WordListPath()
{
    if (const char* chosen = std::getenv("VALTRIN_WOERTERLISTE"); chosen && *chosen == '/')
        return chosen;
    return kInstalledWordList;
}

namespace detail {
// Set once, when the list is read and cannot be.
inline std::string wordListProblem;
inline std::atomic<bool> wordListProblemTold{false};
}  // namespace detail

// The list, read once, on first use; empty when it cannot be read.
inline const WordList& InstalledWordList()
{
    static const WordList list = [] {
        const std::string path = WordListPath();
        if (auto read = WordList::LoadCached(path, UserCacheFolder()))
            return std::move(*read);
        std::error_code error;
        detail::wordListProblem = "Die Wörterliste \u201E" + path + "\u201C "
                                  + (std::filesystem::exists(path, error) ? "kann nicht gelesen werden" : "fehlt")
                                  + "; Schlüsselwörter werden ohne sie gesucht.";
        return WordList();
    }();
    return list;
}

// Why the list read could not be used (UTF-8), the first time it is asked
// for after the list was read; empty every other time, so that a program
// says it once.
inline std::string TakeWordListProblem()
{
    if (detail::wordListProblem.empty() || detail::wordListProblemTold.exchange(true))
        return {};
    return detail::wordListProblem;
}

}  // namespace valtrin
