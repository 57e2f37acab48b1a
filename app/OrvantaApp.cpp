#include "app/OrvantaApp.h"

#include "app/CommandLineFile.h"
#include "app/ToolkitDiagnosticSink.h"

#include "common/AppIdentity.h"
#include "common/WxUtf8.h"
#include "platform/Diagnostics.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStoreSetup.h"
#include "settings/WxConfigSettingsStore.h"
#include "common/Theme.h"
#include "app/ThemeDetection.h"
#include "ui/Appearance.h"
#include "ui/OrvantaFrame.h"

#include <wx/cmdline.h>
#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>

#include <memory>
#include <vector>

namespace Orvanta {

bool OrvantaApp::OnInit()
{
    // Parses the command line: the toolkit's help and verbose switches (verbose
    // also switches the diagnostic log on) and the optional CSV file.
    if (!wxApp::OnInit()) {
        return false;
    }

    SetAppName(ORVANTA_APP_NAME);
    SetAppDisplayName(ORVANTA_APP_DISPLAY_NAME);
    SetVendorName(ORVANTA_VENDOR_NAME);

    // The diagnostic log goes to a ring, for Help > Diagnostics, and to the
    // toolkit's debug output; it is on from the start with --verbose or
    // ORVANTA_VERBOSE, and otherwise only once that window switches it on.
    auto diagnosticLog = std::make_shared<DiagnosticRing>();
    InstallDiagnosticSink(std::make_shared<DiagnosticFanOut>(
        std::vector<std::shared_ptr<IDiagnosticSink>>{diagnosticLog, std::make_shared<ToolkitDiagnosticSink>()}));
    if (verbose || VerboseFromEnvironment()) {
        EnableDiagnostics(true);
        DiagnosticInfo(DiagnosticArea::Program, "{} started with the diagnostic log on", ORVANTA_APP_DISPLAY_NAME);
    }

    InstallSettingsStore();

    DetectInitialTheme();
    // A choice the native controls couldn't follow while the program ran last
    // time is applied now, before any window exists.
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        WxConfigSettingsStore store(*config);
        if (const std::optional<bool> chosen = ReadDarkModeChoice(store)) {
            SetDarkMode(*chosen);
        }
    }
    ApplyToolkitAppearance(IsDarkMode());

    auto* frame = new OrvantaFrame();
    frame->UseDiagnosticLog(diagnosticLog);
    frame->Show();

    if (!csvPath.empty()) {
        // A file that can't be read shows its error box; the program stays open.
        frame->LoadCsvFileGuarded(csvPath);
    } else if (!commandLineProblem.empty()) {
        wxMessageBox(commandLineProblem, ORVANTA_APP_DISPLAY_NAME, wxOK | wxICON_ERROR, frame);
    }
    return true;
}

void OrvantaApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("profile CSV file to open", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool OrvantaApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (!wxApp::OnCmdLineParsed(parser)) {
        return false;
    }
    verbose = parser.Found("verbose");
    std::optional<std::string> toolkitFile;
    if (parser.GetParamCount() > 0) {
        toolkitFile = Wx::ToUtf8(parser.GetParam(0));
    }
    const std::optional<CommandLineFileName> resolved =
        ResolveCommandLineFile(RawCommandLine(), toolkitFile, [](const std::string& word) {
            // As the toolkit took the words before parsing them.
            const wxWCharBuffer wide = wxConvLocal.cMB2WC(word.c_str());
            return wide ? std::optional<std::string>(Wx::ToUtf8(wxString(wide))) : std::nullopt;
        });
    wxString named;
    if (resolved) {
        named = Wx::FromUtf8(resolved->openAsUtf8);
        commandLineProblem = Wx::FromUtf8(resolved->message);
    }
    if (!named.empty()) {
        wxFileName file(named);
        file.MakeAbsolute();
        csvPath = file.GetFullPath();
    }
    return true;
}

}  // namespace Orvanta
