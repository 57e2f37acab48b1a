#pragma once

#include <wx/app.h>
#include <wx/string.h>

class wxCmdLineParser;

namespace Orvanta {

// The application object: opens the settings store, takes the theme from the
// system, starts the diagnostic log, shows the main window and opens a report named on the command line.
class OrvantaApp : public wxApp {
public:
    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    // The CSV file named on the command line, made absolute; empty for none.
    wxString csvPath;
    // Why a file named on the command line can't be opened; empty for none.
    wxString commandLineProblem;
    // --verbose was given: the diagnostic log is on from the start.
    bool verbose = false;
};

wxDECLARE_APP(OrvantaApp);

}  // namespace Orvanta
