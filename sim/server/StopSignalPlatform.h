#pragma once

// The platform half of StopSignal (StopSignalPosix.cpp, StopSignalWin32.cpp).

#include <string>

namespace Orvanta::Sim::StopSignal {

bool InstallPlatform(bool stdinExit, std::string& error);
void ShutdownPlatform();

}  // namespace Orvanta::Sim::StopSignal
