#pragma once

// The platform half of StopSignal (StopSignalPosix.cpp, StopSignalWin32.cpp).

#include <string>

namespace OrvantaSim::StopSignal {

bool InstallPlatform(bool stdinExit, std::string& error);
void ShutdownPlatform();

}  // namespace OrvantaSim::StopSignal
