#pragma once

// The four round trips that bench_connection compares, against a running
// stand-in engine of the given game: Execute with keepAlive and with the
// default settings, and the same exchange made with the bare OS-layer
// primitives, objects kept open or opened and closed each time.
//
// Each IRunner does one round trip per call and returns false (with a reason)
// when the engine did not answer.

#include <memory>
#include <string>

namespace Orvanta {

namespace Bench {

class IRunner {
public:
    virtual ~IRunner() = default;
    virtual bool RoundTrip() = 0;
    const std::string& Error() const { return error; }

protected:
    std::string error;
};

enum class Mode {
    BareKeptOpen,
    ExecuteKeepAlive,
    BareReopened,
    ExecuteDefault,
};

const char* ModeName(Mode mode);

// Null with a reason in `error` when the engine's objects cannot be opened.
std::unique_ptr<IRunner> MakeRunner(Mode mode, const std::string& game, std::string& error);

}  // namespace Bench

}  // namespace Orvanta
