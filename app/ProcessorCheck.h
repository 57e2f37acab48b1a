#pragma once

#include "common/AppIdentity.h"

// The processor check at the program's entry. It runs before the C runtime (on
// Windows) or before any of the program's own start-up code (elsewhere), and is
// compiled for the x86-64 baseline so that it runs on any x86-64 processor.
// Its files use no inline function or template that the program's other files
// (built for x86-64-v3) also instantiate: the linker keeps one copy of those,
// which could be an x86-64-v3 one.

#define ORVANTA_PROCESSOR_MESSAGE                                                                                      \
    "This version of Orvanta needs a processor with AVX2 (most PCs from 2013 onward).\n"                               \
    "Please download the compatibility version from " ORVANTA_DOWNLOAD_URL ".\n\nOpen the download page?"

namespace Orvanta {

inline constexpr char processorMessage[] = ORVANTA_PROCESSOR_MESSAGE;
inline constexpr wchar_t processorMessageWide[] = ORVANTA_WIDEN_LITERAL(ORVANTA_PROCESSOR_MESSAGE);

// Returns when the processor is good. Otherwise tells the user (Windows: a
// message box that offers the download page; elsewhere: standard error) and
// ends the process with exit code 1.
void EnsureProcessorSupport();

}  // namespace Orvanta
