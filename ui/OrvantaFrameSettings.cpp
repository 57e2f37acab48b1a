// The values the frame keeps between runs: read at construction, written when
// the window closes.

#include "capture/GameConnection.h"
#include "common/WxUtf8.h"
#include "connection/MakeConnection.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStoreSetup.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/OrvantaFrame.h"
#include "ui/logic/KeptWindowSize.h"

#include <wx/confbase.h>
#include <wx/display.h>
#include <wx/log.h>

#include <cstdio>

namespace Orvanta {

namespace {

using Orvanta::Wx::ToUtf8;

// The largest client area the frame can show on the display it is on.
ClientSize AvailableClientSize(const wxFrame& frame)
{
    const int index = wxDisplay::GetFromWindow(&frame);
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    const wxSize area = display.GetClientArea().GetSize();
    const wxSize decorations = frame.GetSize() - frame.GetClientSize();
    return ClientSize{area.GetWidth() - decorations.GetWidth(), area.GetHeight() - decorations.GetHeight()};
}

}  // namespace

std::unique_ptr<GameConnection> OrvantaFrame::MakeStoredConnection()
{
    ConnectionChoice choice;
    if (wxConfigBase* config = wxConfigBase::Get(); config != nullptr) {
        WxConfigSettingsStore store(*config);
        choice = ReadConnectionChoice(store);
    }
    connectionKind = choice.kind;
    auto made = std::make_unique<GameConnection>(
        RoveraviDirezudada::MakeConnection(choice.kind, RoveraviDirezudada::kDefaultSocketHost, {}));
    RoveraviDirezudada::ConnectionSettings settings = made->GetSettings();
    settings.port = choice.port;
    made->SetSettings(settings);
    return made;
}

void OrvantaFrame::StoreConnectionChoice(int port)
{
    if (wxConfigBase* config = wxConfigBase::Get(false); config != nullptr) {
        // A store that can't be written is said once in the status line.
        const wxLogNull quiet;
        WxConfigSettingsStore store(*config);
        WriteConnectionChoice(store, ConnectionChoice{connectionKind, port});
    }
}

void OrvantaFrame::RestoreSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) {
        return;
    }
    WxConfigSettingsStore store(*config);
    const FrameSettings settings = ReadFrameSettings(store);
    if (settings.clientSize) {
        // Kept in device-independent pixels, so a size means the same at any
        // display scale; never larger than the screen.
        const wxSize wanted = FromDIP(wxSize(settings.clientSize->width, settings.clientSize->height));
        const ClientSize limited =
            LimitClientSize(ClientSize{wanted.GetWidth(), wanted.GetHeight()}, AvailableClientSize(*this));
        SetClientSize(limited.width, limited.height);
        storedClientSize = settings.clientSize;
    } else {
        // The first start: the size the frame was made with, set again as a
        // client size before the window is shown. Without it the toolkit shows
        // the frame at a placeholder size of a few pixels until the window
        // manager reports its borders, and GTK complains at laying out the
        // menu bar in that room.
        // Limited to the screen, like a stored size: the default at a large
        // display scale may not fit.
        const wxSize wanted = GetClientSize();
        const ClientSize limited =
            LimitClientSize(ClientSize{wanted.GetWidth(), wanted.GetHeight()}, AvailableClientSize(*this));
        givenLimited = limited != ClientSize{wanted.GetWidth(), wanted.GetHeight()};
        SetClientSize(limited.width, limited.height);
    }
    const wxSize given = GetClientSize();
    givenClientSize = ClientSize{given.GetWidth(), given.GetHeight()};
    lastOpenDir = wxString::FromUTF8(settings.lastOpenDir);
    lastSaveDir = wxString::FromUTF8(settings.lastSaveDir);
}

void OrvantaFrame::OnCloseWindow(wxCloseEvent& event)
{
    StopAndJoinWorker();

    // wxConfigBase::Get would create a store if none were installed.
    if (wxConfigBase* config = wxConfigBase::Get(false); config != nullptr) {
        // Whatever goes wrong is said below, in the program's words, and never
        // holds up the exit with a box.
        const wxLogNull quiet;
        WxConfigSettingsStore store(*config);
        const wxSize now = GetClientSize();
        const wxSize nowDip = ToDIP(now);
        const std::optional<ClientSize> size = ClientSizeToKeep(WindowSizeAtClose{
            storedClientSize, givenClientSize, givenLimited, ClientSize{now.GetWidth(), now.GetHeight()},
            ClientSize{nowDip.GetWidth(), nowDip.GetHeight()}, IsMaximized() || IsIconized() || IsFullScreen()});
        const bool saved = WriteFrameSettings(store, size, ToUtf8(lastOpenDir), ToUtf8(lastSaveDir));
        if (!saved && !settingsProblemShown) {
            const std::string where = FileStorePath(*config).value_or("the settings store");
            std::fprintf(stderr, "Orvanta: couldn't save the settings to %s.\n", where.c_str());
        }
    }

    // The toolkit destroys the frame; the program ends with its last window.
    event.Skip();
}

void OrvantaFrame::ShowSettingsProblem()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (config == nullptr) {
        return;
    }
    const std::optional<std::string> path = FileStorePath(*config);
    if (!path) {
        return;
    }
    const std::string problem = SettingsWriteProblem(*path);
    if (!problem.empty()) {
        SetStatusText(wxString::FromUTF8("Settings won't be saved: " + problem), 0);
        settingsProblemShown = true;
    }
}

}  // namespace Orvanta
