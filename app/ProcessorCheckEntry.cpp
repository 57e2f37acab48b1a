// Runs the processor check before anything built for x86-64-v3 executes. This
// file is part of the program itself (not a library) so the linker keeps it, and
// it is compiled for the x86-64 baseline like the check.

#include "app/ProcessorCheck.h"

using namespace Orvanta;

using namespace Orvanta;

#if defined(_WIN32)

// The program's entry point (set with the linker's entry option): the check runs
// before the C runtime starts, then the runtime's own start-up takes over and
// calls wWinMain.
#if defined(_MSC_VER)
extern "C" int wWinMainCRTStartup(void);
#define ORVANTA_CRT_STARTUP wWinMainCRTStartup
#else
// MinGW's Unicode start-up object (-municode) names its GUI entry this way.
extern "C" int WinMainCRTStartup(void);
#define ORVANTA_CRT_STARTUP WinMainCRTStartup
#endif

extern "C" int OrvantaEntry(void)
{
    EnsureProcessorSupport();
    return ORVANTA_CRT_STARTUP();
}

#else

// The first of the program's own initialisers: after the C library has started
// and before any static object of the program or main.
__attribute__((constructor(101))) static void CheckProcessorBeforeStartUp()
{
    EnsureProcessorSupport();
}

#endif
