#pragma once

// A command that must undo a change to the game before it ends (the world
// flags of a measurement without rendering) asks for the first Ctrl-C,
// terminate or hang-up to stop it instead of ending the program at once.

#include <atomic>

namespace Orvanta::Cli {

// While one lives, the first such signal sets flag and is otherwise ignored;
// the next ends the program as usual.
class StopOnSignal {
public:
    explicit StopOnSignal(std::atomic<bool>& flag) noexcept;
    ~StopOnSignal();
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;
};

// For the signal handler: true when the signal was taken as a stop (and the
// handler returns), false when the program is to end.
bool TakeSignalAsStop() noexcept;

}  // namespace Orvanta::Cli
