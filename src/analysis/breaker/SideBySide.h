// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent pieces of work side by side on the machine's threads.
#include <cstddef>
#include <functional>

namespace valtrin::breaker {

// Runs first() in the calling thread and other(k) for every k below `count`
// on up to threads - 1 further threads (0: as many as the machine has), each
// k taken by whichever thread is free. What each piece does must depend only
// on its number. A thread that cannot be had (a memory limit) leaves its
// pieces to the calling thread; the first failure in a piece is raised here
// once all have ended.
void RunSideBySide(std::size_t count, unsigned threads, const std::function<void()>& first,
                   const std::function<void(std::size_t)>& other);

}  // namespace valtrin::breaker
