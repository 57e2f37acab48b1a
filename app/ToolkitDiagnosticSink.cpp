#include "app/ToolkitDiagnosticSink.h"

#include "common/WxUtf8.h"

#include <wx/msgout.h>

namespace Orvanta {

void ToolkitDiagnosticSink::Write(const DiagnosticLine& line)
{
    // Not through wxLogDebug, which a release build drops, nor a log level a
    // message box shows.
    wxMessageOutputDebug().Output(Wx::FromUtf8(FormatDiagnosticLine(line)));
}

}  // namespace Orvanta
