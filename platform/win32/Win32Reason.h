#pragma once

#include <windows.h>

#include <string>

namespace Orvanta::Platform {

// A short sentence for a Windows error code, for the user ("The disk is
// full.").
std::string ReasonFromError(DWORD error);

}  // namespace Orvanta::Platform
