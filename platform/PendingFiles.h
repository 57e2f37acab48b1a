#pragma once

// The temporary files being written at this moment, kept where a signal
// handler may read them: fixed buffers, lock-free flags, no allocation. For
// the file services' own use; a handler calls RemovePendingReplacements().

#include <atomic>
#include <cstddef>

namespace Orvanta::Platform {

template <typename Char, std::size_t Capacity>
class PendingFiles {
public:
    static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads the flags");

    // Keeps a path (without its terminating zero); the slot to give back, or
    // -1 when the path is too long or every slot is taken.
    int Add(const Char* path, std::size_t length) noexcept
    {
        if (length >= Capacity) {
            return -1;
        }
        for (int i = 0; i < kSlots; ++i) {
            bool expected = false;
            if (slots[i].taken.compare_exchange_strong(expected, true)) {
                for (std::size_t c = 0; c < length; ++c) {
                    slots[i].path[c] = path[c];
                }
                slots[i].path[length] = Char(0);
                slots[i].ready.store(true);
                return i;
            }
        }
        return -1;
    }

    // The file has been renamed or removed: nothing to clean up any more.
    void Release(int slot) noexcept
    {
        if (slot >= 0 && slot < kSlots) {
            slots[slot].ready.store(false);
            slots[slot].taken.store(false);
        }
    }

    // Calls remove(path) for every file kept; async-signal-safe when remove is.
    template <typename Remove>
    void RemoveAll(Remove remove) noexcept
    {
        for (Slot& slot : slots) {
            if (slot.ready.exchange(false)) {
                remove(slot.path);
            }
        }
    }

private:
    static constexpr int kSlots = 4;
    struct Slot {
        std::atomic<bool> taken{false};
        std::atomic<bool> ready{false};
        Char path[Capacity] = {};
    };
    Slot slots[kSlots];
};

}  // namespace Orvanta::Platform
