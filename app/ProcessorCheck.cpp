#include "app/ProcessorCheck.h"

#include "app/ProcessorProbe.h"
#include "app/ProcessorSupport.h"

#if defined(_WIN32)
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>
#else
#include <unistd.h>

#include <cstdio>
#endif

namespace {

[[noreturn]] void RefuseProcessor()
{
#if defined(_WIN32)
    // Only Win32 calls: the C runtime has not started yet.
    const int answer = MessageBoxW(nullptr, processorMessageWide, ORVANTA_WIDEN_LITERAL(ORVANTA_APP_NAME),
                                   MB_YESNO | MB_ICONERROR | MB_SETFOREGROUND);
    if (answer == IDYES) {
        const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        ShellExecuteW(nullptr, L"open", ORVANTA_WIDEN_LITERAL(ORVANTA_DOWNLOAD_URL), nullptr, nullptr, SW_SHOWNORMAL);
        if (SUCCEEDED(initialised)) {
            CoUninitialize();
        }
    }
    ExitProcess(1);
#else
    std::fputs(processorMessage, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    // Nothing of the program has started, so there is nothing to tear down.
    _exit(1);
#endif
}

}  // namespace

void EnsureProcessorSupport()
{
#if defined(__x86_64__) || defined(_M_X64)
    if (ReadForceFailVariable() || !IsProcessorSupported(ReadProcessorIdentification())) {
        RefuseProcessor();
    }
#else
    // Other processors get code built for them; there is nothing to check.
#endif
}
