// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent pieces of work side by side on the machine's threads.
#include <cstddef>
#include <functional>

namespace valtrin::breaker {

// Runs first() in the calling thread and other(k) for every k below `count`
// on up to threads - 1 further threads (0: as many as the process may run on), each
// k taken by whichever thread is free. What each piece does must depend only
// on its number. A thread that cannot be had (a memory limit) leaves its
// pieces to the calling thread; the first failure in a piece is raised here
// once all have ended.
void RunSideBySide(std::size_t count, unsigned threads, const std::function<void()>& first,
                   const std::function<void(std::size_t)>& other);

// How many threads `threads` stands for (0: as many processors as the
// process may run on, which taskset or a container may make fewer than the
// machine has).
unsigned ThreadsFor(unsigned threads);

// `count` items cut into as many parts as there are threads (none empty),
// part(from, to) run for each side by side, the first in the calling thread.
// What a part does to an item must not depend on which part holds it.
void PartsSideBySide(std::size_t count, unsigned threads,
                     const std::function<void(std::size_t from, std::size_t to)>& part);

}  // namespace valtrin::breaker
