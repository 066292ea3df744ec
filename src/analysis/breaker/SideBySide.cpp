// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideBySide.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace valtrin::breaker {

// Hands out numbered pieces of work through one atomic counter, from which the calling thread and
// its helpers draw until it reaches the count. Ranges are first cut into parts, which then run as
// such pieces. The thread limit is resolved in one place for both.
void RunSideBySide(std::size_t count, unsigned threads, const std::function<void()>& first,
                   const std::function<void(std::size_t)>& other)
{
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (std::size_t k; (k = next++) < count;)
                other(k);
        } catch (...) {
            const std::lock_guard lock(failing);
            if (!failure)
                failure = std::current_exception();
            // Ends every thread's loop at its next draw: pieces already begun finish, the rest are
            // skipped.
            next = count;
        }
    };
    {
        // Leaving this block joins the workers, so `failure` can be read below without the lock.
        std::vector<std::jthread> workers;
        // The calling thread counts as one; ThreadsFor is at least 1, so this cannot wrap.
        const std::size_t beside = std::min<std::size_t>(count, ThreadsFor(threads) - 1);
        try {
            for (std::size_t t = 0; t < beside; ++t)
                workers.emplace_back(work);
        } catch (const std::system_error&) {
        }
        first();
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

namespace {

// The processors this process may run on: a machine's count overstates it
// under taskset or a container's cpuset, and threads beyond it only queue.
unsigned UsableProcessors()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

unsigned ThreadsFor(unsigned threads)
{
    // hardware_concurrency may return 0, hence the floor of 1.
    return std::max(1u, threads > 0 ? threads : UsableProcessors());
}

void PartsSideBySide(std::size_t count, unsigned threads,
                     const std::function<void(std::size_t from, std::size_t to)>& part)
{
    // With no items, one part still runs, as part(0, 0).
    const std::size_t parts = std::max<std::size_t>(1, std::min<std::size_t>(count, ThreadsFor(threads)));
    // Ten items in four parts are cut at 0, 2, 5, 7 and 10.
    const auto run = [&](std::size_t k) { part(count * k / parts, count * (k + 1) / parts); };
    RunSideBySide(parts - 1, threads, [&] { run(0); }, [&](std::size_t k) { run(k + 1); });
}

}  // namespace valtrin::breaker
