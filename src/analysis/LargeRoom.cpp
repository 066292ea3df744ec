// SPDX-License-Identifier: GPL-3.0-or-later
#include "LargeRoom.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace valtrin {

namespace {
// Owns one block of memory, either a mapping whose usable part starts on a 2 MiB boundary or an
// ordinary aligned allocation for smaller sizes and for a failed mmap. mapping_ tells the two
// apart when release() frees the block, and at_ may lie some way inside the mapping. Moves empty
// their source, so a block has one owner and is freed once.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::align_val_t kAlign{64};
}  // namespace

LargeRoom::LargeRoom(std::size_t bytes)
{
    if (bytes >= kHugePage) {
        // Rounded up to whole huge pages: 3 MiB becomes 4 MiB.
        const std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        // The extra huge page leaves room to move the start up to a 2 MiB boundary, wherever the
        // mapping begins, and still have length bytes after it.
        void* map = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map != MAP_FAILED) {
            const auto at = (reinterpret_cast<std::uintptr_t>(map) + kHugePage - 1) / kHugePage * kHugePage;
            madvise(reinterpret_cast<void*>(at), length, MADV_HUGEPAGE);  // a hint: without it, ordinary pages
            mapping_ = map;
            mapped_ = length + kHugePage;
            at_ = reinterpret_cast<void*>(at);
            return;
        }
    }
    at_ = ::operator new(bytes == 0 ? 1 : bytes, kAlign);
}

LargeRoom::LargeRoom(LargeRoom&& other) noexcept
    : at_(std::exchange(other.at_, nullptr)), mapping_(std::exchange(other.mapping_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0))
{
}

LargeRoom& LargeRoom::operator=(LargeRoom&& other) noexcept
{
    if (this != &other) {
        release();
        at_ = std::exchange(other.at_, nullptr);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

LargeRoom::~LargeRoom() { release(); }

void LargeRoom::release()
{
    if (mapping_)
        munmap(mapping_, mapped_);
    else if (at_)
        ::operator delete(at_, kAlign);
    at_ = mapping_ = nullptr;
    mapped_ = 0;
}

}  // namespace valtrin
