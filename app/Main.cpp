// The program's entry. The processor check has already run by now (see
// ProcessorCheckEntry.cpp): on Windows before the C runtime, elsewhere as the
// first of the program's own initialisers.

#include "app/CommandLineFile.h"
#include "app/OrvantaApp.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/log.h>

using namespace Orvanta;

#if defined(__WINDOWS__)
#include <windows.h>
#endif

wxIMPLEMENT_APP_NO_MAIN(OrvantaApp);

namespace {

// The toolkit's release start-up, whatever the build: no assertion dialogs,
// and log messages from informational ones up.
void PrepareToolkit()
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
}

}  // namespace

#if defined(__WINDOWS__)

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR, int show)
{
    PrepareToolkit();
    // The toolkit reads the command line itself.
    return wxEntry(instance, previous, nullptr, show);
}

#else

int main(int argc, char** argv)
{
    PrepareToolkit();
    KeepRawCommandLine(argc, argv);
    return wxEntry(argc, argv);
}

#endif
