// Help > Diagnostics.

#include "common/Theme.h"
#include "platform/Diagnostics.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/DiagnosticsDialog.h"
#include "ui/dialogs/logic/DiagnosticsSettings.h"

#include <memory>

namespace Orvanta {

// Makes the diagnostic ring on the first call and keeps it, so later openings show the same one.
// It becomes the installed sink only if there is none yet. The settings are gathered afresh for
// each dialog.
void OrvantaFrame::OnDiagnostics(wxCommandEvent&)
{
    if (!diagnosticLog) {
        diagnosticLog = std::make_shared<DiagnosticRing>();
        if (!InstalledDiagnosticSink()) {
            InstallDiagnosticSink(diagnosticLog);
        }
    }
    DiagnosticsDialog dialog(this, diagnosticLog,
                             DiagnosticsSettings(Connection().GetSettings(), IsDarkMode(), connectionKind));
    Prompts().ShowModal(dialog);
}

}  // namespace Orvanta
