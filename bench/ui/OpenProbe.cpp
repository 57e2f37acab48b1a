// The orvanta program with one addition: once the main window has been shown
// and painted (with the report named on the command line, if any) and the
// event loop first goes idle, it writes three figures to standard output and
// ends at once: the monotonic clock's reading (nanoseconds), the bytes of
// heap in use and the resident set (bytes). The open benchmark starts it with
// and without a report and subtracts.
//
// With ORVANTA_OPEN_PROBE_PAGE set to a notebook page's number, it then turns
// to that page as a click on its tab does and waits until the page has been
// painted and the loop is idle again; a fourth figure is the nanoseconds that
// took (the page's first show), a fifth how many paint events the page had
// in that time and a sixth the processor time the process spent in it.

#include "app/OrvantaApp.h"
#include "ui/OrvantaFrame.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <malloc.h>
#include <unistd.h>

#include <wx/notebook.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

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

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long ProcessorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class OpenProbeApp : public OrvantaApp {
public:
    bool OnInit() override
    {
        if (!OrvantaApp::OnInit()) {
            return false;
        }
        auto* frame = dynamic_cast<OrvantaFrame*>(GetTopWindow());
        if (frame == nullptr) {
            return false;
        }
        if (const char* page = std::getenv("ORVANTA_OPEN_PROBE_PAGE")) {
            showPage = std::atoi(page);
        }
        frame->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        Bind(wxEVT_IDLE, [this, frame](wxIdleEvent& event) {
            event.Skip();
            if (!painted || !frame->IsShownOnScreen()) {
                event.RequestMore();
                return;
            }
            if (opened == 0) {
                // Every window with a paint pending (the table's rows) paints now.
                frame->Update();
                opened = MonotonicNanoseconds();
                const struct mallinfo2 heap = mallinfo2();
                heapBytes = static_cast<long long>(heap.uordblks + heap.hblkhd);
                residentBytes = ResidentBytes();
                if (!TurnToPage(*frame)) {
                    Finish(0);
                }
                event.RequestMore();
                return;
            }
            if (!pagePainted) {
                event.RequestMore();
                return;
            }
            frame->Update();
            Finish(MonotonicNanoseconds() - opened);
        });
        return true;
    }

private:
    // Turns to the page asked for, as a click on its tab does; false when no
    // page was asked for or there is none of that number.
    bool TurnToPage(OrvantaFrame& frame)
    {
        wxNotebook* notebook = frame.Notebook();
        if (showPage < 0 || static_cast<std::size_t>(showPage) >= notebook->GetPageCount()) {
            return false;
        }
        wxWindow* page = notebook->GetPage(static_cast<std::size_t>(showPage));
        page->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            pagePainted = true;
            ++pagePaints;
            event.Skip();
        });
        turnedCpu = ProcessorNanoseconds();
        notebook->SetSelection(static_cast<std::size_t>(showPage));
        return true;
    }

    void Finish(long long pageNanoseconds)
    {
        const long long pageCpu = pageNanoseconds > 0 ? ProcessorNanoseconds() - turnedCpu : 0;
        std::printf("%lld %lld %lld %lld %d %lld\n", opened, heapBytes, residentBytes, pageNanoseconds, pagePaints,
                    pageCpu);
        std::fflush(stdout);
        _exit(0);
    }

    bool painted = false;
    int showPage = -1;
    long long opened = 0;
    long long heapBytes = 0;
    long long residentBytes = 0;
    bool pagePainted = false;
    int pagePaints = 0;
    long long turnedCpu = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInstance(new OpenProbeApp);
    return wxEntry(argc, argv);
}
