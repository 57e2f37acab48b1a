#pragma once

// The objects' private state on this platform, for the code in os/ that is
// the same everywhere (CMake puts this folder on orvanta_os's include path).

#include "connection/win32/Win32Objects.h"
