/*
 * Lets one signal set a registered flag instead of ending the program, through a single shared
 * pointer.
 */
#include "cli/SignalStop.h"

namespace Orvanta::Cli {

namespace {

// Lock-free, so the signal handler may exchange it.
std::atomic<std::atomic<bool>*> armed{nullptr};
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

StopOnSignal::StopOnSignal(std::atomic<bool>& flag) noexcept
{
    armed.store(&flag);
}

StopOnSignal::~StopOnSignal()
{
    armed.store(nullptr);
}

bool TakeSignalAsStop() noexcept
{
    // Taking the pointer and clearing it is one step, so a second signal finds nothing and ends
    // the program.
    std::atomic<bool>* flag = armed.exchange(nullptr);
    if (flag == nullptr) {
        return false;
    }
    flag->store(true);
    return true;
}

}  // namespace Orvanta::Cli
