#pragma once

namespace Orvanta {

namespace Bench {

// Starts the GUI toolkit with a plain application object the first time it
// is called, under the given program name; later calls return the first
// call's outcome. False when the toolkit could not start (no display: run
// the benchmark under xvfb-run -a).
bool StartToolkit(const char* programName);

}  // namespace Bench

}  // namespace Orvanta
