#pragma once

#include "connection/ConnectionKind.h"
#include "connection/ConnectionSettings.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

namespace Orvanta {

// Profile > Connection settings: the game, whether the other known games are
// tried when it isn't running, how to reach it, the TCP port and the time-out
// of the engine connection. Opened with the connection's current settings and
// kind; after wxID_OK, BuildSettings gives the record to hand back to the
// connection and BuildKind the kind. The port can be edited only for the kinds
// that use the socket.
class ConnectionDialog : public wxDialog {
public:
    ConnectionDialog(wxWindow* parent, const RoveraviDirezudada::ConnectionSettings& settings,
                     RoveraviDirezudada::ConnectionKind kind = RoveraviDirezudada::ConnectionKind::SharedMemory);

    // A fresh record from the dialog's values. Fields the dialog does not show
    // go back to their defaults (no keep-alive) and scripts are sent with the
    // "execute" line.
    RoveraviDirezudada::ConnectionSettings BuildSettings() const;
    RoveraviDirezudada::ConnectionKind BuildKind() const;

    // The controls, for callers that inspect or drive the dialog without
    // showing it.
    wxChoice* GameControl() const { return gameChoice; }
    wxCheckBox* AutoDetectControl() const { return autoDetectBox; }
    wxChoice* KindControl() const { return kindChoice; }
    wxSpinCtrl* PortControl() const { return portSpin; }
    wxSpinCtrl* TimeoutControl() const { return timeoutSpin; }

private:
    wxChoice* gameChoice = nullptr;
    wxCheckBox* autoDetectBox = nullptr;
    wxChoice* kindChoice = nullptr;
    wxSpinCtrl* portSpin = nullptr;
    wxSpinCtrl* timeoutSpin = nullptr;

    // The port is live for the kind chosen.
    void ShowPortForKind();
};

}  // namespace Orvanta
