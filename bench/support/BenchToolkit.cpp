/*
 * Brings wxWidgets up without entering its main loop, so a benchmark can create windows and pump
 * events itself.
 */
#include "bench/support/BenchToolkit.h"

#include <wx/app.h>
#include <wx/init.h>

#include <string>

namespace Orvanta {

namespace Bench {

bool StartToolkit(const char* programName)
{
    static const bool started = [programName] {
        std::string name(programName);
        int argc = 1;
        char* argv[] = {name.data(), nullptr};
        // Set before wxEntryStart, which then uses this object as the application.
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv)) {
            return false;
        }
        wxTheApp->CallOnInit();
        return true;
    }();
    return started;
}

}  // namespace Bench

}  // namespace Orvanta
