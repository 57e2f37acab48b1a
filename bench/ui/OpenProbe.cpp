// The orvanta program with one addition: once the main window has been shown
// and painted (with the report named on the command line, if any) and the
// event loop first goes idle, it writes three figures to standard output and
// ends at once: the monotonic clock's reading (nanoseconds), the bytes of
// heap in use and the resident set (bytes). The open benchmark starts it with
// and without a report and subtracts.

#include "app/OrvantaApp.h"
#include "ui/OrvantaFrame.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

using namespace Orvanta;

using namespace Orvanta;

namespace {

long long ResidentBytes()
{
    long long pages = 0;
    long long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

class OpenProbeApp : public OrvantaApp {
public:
    bool OnInit() override
    {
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
            // Every window with a paint pending (the table's rows) paints now.
            GetTopWindow()->Update();
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const struct mallinfo2 heap = mallinfo2();
            std::printf("%lld %lld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                        static_cast<long long>(heap.uordblks + heap.hblkhd), ResidentBytes());
            std::fflush(stdout);
            _exit(0);
        });
        return true;
    }

private:
    bool painted = false;
};

}  // namespace

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInstance(new OpenProbeApp);
    return wxEntry(argc, argv);
}
