// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the programs find their word list: Debian's German list (package
// wngerman), or the list $VALTRIN_WOERTERLISTE names, read through an index
// in the user's cache folder. The core takes the list's location from its
// callers and names no path itself.
#include <cstdlib>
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

// The list, read once, on first use.
inline const WordList& InstalledWordList()
{
    static const WordList list = WordList::LoadCached(WordListPath(), UserCacheFolder());
    return list;
}

}  // namespace valtrin
