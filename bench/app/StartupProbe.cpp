// The orvanta program with one addition: once the main window has been shown
// and painted and the event loop first goes idle, it writes the monotonic
// clock's reading (nanoseconds) to standard output and ends at once. The
// start-up benchmark starts it and subtracts its own reading from before the
// start.

#include "app/OrvantaApp.h"
#include "ui/OrvantaFrame.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace Orvanta;

using namespace Orvanta;

namespace {

class StartupProbeApp : public OrvantaApp {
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
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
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
    wxApp::SetInstance(new StartupProbeApp);
    return wxEntry(argc, argv);
}
