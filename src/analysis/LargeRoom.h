// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Room for a large array that is filled at once, in huge pages where the
// system grants them: a fault for every 2 MB instead of every 4 KB. On a
// virtual machine a fresh small page can cost as much as filling it.
#include <cstddef>

namespace valtrin {

class LargeRoom {
public:
    LargeRoom() = default;
    // Room for `bytes`, aligned for any number type (throws std::bad_alloc).
    explicit LargeRoom(std::size_t bytes);
    LargeRoom(const LargeRoom&) = delete;
    LargeRoom& operator=(const LargeRoom&) = delete;
    LargeRoom(LargeRoom&& other) noexcept;
    LargeRoom& operator=(LargeRoom&& other) noexcept;
    ~LargeRoom();

    void* get() const { return at_; }

private:
    void release();
    void* at_ = nullptr;
    void* mapping_ = nullptr;  // when the room is a mapping of its own
    std::size_t mapped_ = 0;
};

}  // namespace valtrin
