#pragma once

#include "app/ProcessorSupport.h"

// Reads what the processor check decides on. Compiled for the x86-64 baseline.
// On Windows it uses only Win32 calls, as it runs before the C runtime starts.

namespace Orvanta {

// CPUID and XGETBV. Leaves beyond the highest one reported, and XCR0 without
// OSXSAVE, are not read and stay zero.
ProcessorIdentification ReadProcessorIdentification();

// "CREATURES_CPUCHECK_FORCE_FAIL", read into a buffer of two characters.
bool ReadForceFailVariable();

}  // namespace Orvanta
