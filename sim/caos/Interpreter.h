#pragma once

// Runs CAOS scripts against a IScriptHost. A script that fails, at parse time
// or while it runs, produces only its error message: output written before
// the failure is dropped (effects on the world stay, as in the engine).

#include "sim/caos/Program.h"
#include "sim/caos/ScriptHost.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvanta::Sim {

struct RunLimits {
    // Output beyond this many bytes is dropped (the reply is cut to the
    // shared buffer anyway); the script still runs to its end.
    std::size_t maxOutputBytes = std::size_t{1} << 20;
    // Steps a script may take before it is stopped with an error, so that
    // nested enumerations or repeated reports of a large world cannot hang
    // the engine. A statement or loop turn is one step; counting and
    // enumerating add the index entries and agents they look at, DBG: PROF
    // a step per four bytes of its report.
    std::uint64_t maxSteps = 50'000'000;
};

struct RunResult {
    bool ok = false;
    std::string output;  // the script's output when ok
    std::string error;   // the message when !ok
};

RunResult RunProgram(const Program& program, IScriptHost& host, const RunLimits& limits = {});
RunResult RunScript(std::string_view script, IScriptHost& host, const RunLimits& limits = {});

// OUTV's text for a number: integers as "%d", floats as "%f".
std::string FormatOutv(const Value& value);

}  // namespace Orvanta::Sim
