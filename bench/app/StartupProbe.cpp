// The orvanta program with one addition: once the main window has been shown
// and painted and the event loop first goes idle, it writes the monotonic
// clock's reading (nanoseconds) to standard output and ends at once. The
// start-up benchmark starts it and subtracts its own reading from before the
// start.
//
// The Windows build (for runs under Wine, bench/ui/wine-start.sh) writes to
// the file that ORVANTA_STARTUP_PROBE_OUT names instead, two readings of the
// system clock in nanoseconds since 1970 (which the Linux side reads too):
// at the painted, idle window, and when the application object started, so
// that the time before the program's own start-up (the loader's, Wine's) can
// be told apart from the program's. Given a report, it opens it first, as
// the program does.

#include "app/OrvantaApp.h"
#include "ui/OrvantaFrame.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#if defined(__WINDOWS__)
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace Orvanta;

namespace {

#if defined(__WINDOWS__)
long long SystemClockNanoseconds()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // 100 ns ticks since 1601 to nanoseconds since 1970.
    return static_cast<long long>(ticks - 116444736000000000ULL) * 100LL;
}
#endif

class StartupProbeApp : public OrvantaApp {
public:
    bool OnInit() override
    {
#if defined(__WINDOWS__)
        started = SystemClockNanoseconds();
#endif
        if (!OrvantaApp::OnInit()) {
            return false;
        }
        wxWindow* frame = GetTopWindow();
        if (frame == nullptr) {
            return false;
        }
        frame->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
            event.Skip();
            if (!painted || !GetTopWindow()->IsShownOnScreen()) {
                event.RequestMore();
                return;
            }
#if defined(__WINDOWS__)
            const long long idle = SystemClockNanoseconds();
            if (const char* path = std::getenv("ORVANTA_STARTUP_PROBE_OUT")) {
                if (std::FILE* out = std::fopen(path, "w")) {
                    std::fprintf(out, "%lld %lld\n", idle, started);
                    std::fclose(out);
                }
            }
            ExitProcess(0);
#else
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            _exit(0);
#endif
        });
        return true;
    }

private:
    bool painted = false;
    long long started = 0;
};

void PrepareToolkit()
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInstance(new StartupProbeApp);
}

}  // namespace

#if defined(__WINDOWS__)

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR, int show)
{
    PrepareToolkit();
    return wxEntry(instance, previous, nullptr, show);
}

#else

int main(int argc, char** argv)
{
    PrepareToolkit();
    return wxEntry(argc, argv);
}

#endif
