#pragma once

#include <string_view>

namespace Orvanta {

// What the status line says of the connection to the game: only what the
// last exchange with it showed.
//
//   Disconnected --capture starts--> Connecting --the game answers--> Connected
//        ^                               |                               |
//        +------ the run ends before the game answered, or in an error --+
//
// A run that ends without an error after the game answered leaves Connected:
// the game was reached and nothing has gone wrong since. A new run starts at
// Connecting again unless the game is already known to answer, and its own
// connecting step (when the connection has to be opened again) says
// Connecting until the game answers. New connection settings name what may be
// another game: nothing is known of it until a run reaches it.
class ConnectionStatus {
public:
    enum class State { Disconnected, Connecting, Connected };

    void CaptureStarted();
    // A step of the capture: connectingStep for the step that opens the
    // connection, every later step means the game has answered.
    void CaptureProgress(bool connectingStep);
    void ReportCaptured();
    // The run's last event; failed when it ended in an error.
    void CaptureEnded(bool failed);
    void SettingsChanged();

    State Current() const { return state; }
    // "Disconnected", "Connecting..." or "Connected".
    std::string_view Text() const;

private:
    State state = State::Disconnected;
};

}  // namespace Orvanta
