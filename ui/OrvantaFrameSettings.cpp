// The values the frame keeps between runs: read at construction, written when
// the window closes.

#include "settings/SettingsKeys.h"
#include "settings/WxConfigSettingsStore.h"
#include "common/WxUtf8.h"
#include "ui/OrvantaFrame.h"

#include <wx/confbase.h>

namespace {

using OrvantaWx::ToUtf8;

}  // namespace

void OrvantaFrame::RestoreSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) {
        return;
    }
    WxConfigSettingsStore store(*config);
    const FrameSettings settings = ReadFrameSettings(store);
    if (settings.clientSize) {
        SetClientSize(settings.clientSize->width, settings.clientSize->height);
    }
    lastOpenDir = wxString::FromUTF8(settings.lastOpenDir);
    lastSaveDir = wxString::FromUTF8(settings.lastSaveDir);
}

void OrvantaFrame::OnCloseWindow(wxCloseEvent& event)
{
    StopAndJoinWorker();

    if (wxConfigBase* config = wxConfigBase::Get(); config != nullptr) {
        WxConfigSettingsStore store(*config);
        const wxSize size = GetClientSize();
        WriteFrameSettings(store, ClientSize{size.GetWidth(), size.GetHeight()}, ToUtf8(lastOpenDir),
                           ToUtf8(lastSaveDir));
    }

    // The toolkit destroys the frame; the program ends with its last window.
    event.Skip();
}
