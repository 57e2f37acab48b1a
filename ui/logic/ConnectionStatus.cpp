/*
 * Keeps a single state, moved by the events of a capture and by new settings, and words it for the
 * status line.
 */
#include "ui/logic/ConnectionStatus.h"

namespace Orvanta {

void ConnectionStatus::CaptureStarted()
{
    if (state != State::Connected) {
        state = State::Connecting;
    }
}

void ConnectionStatus::CaptureProgress(bool connectingStep)
{
    state = connectingStep ? State::Connecting : State::Connected;
}

void ConnectionStatus::ReportCaptured()
{
    state = State::Connected;
}

void ConnectionStatus::CaptureEnded(bool failed)
{
    // Still Connecting at the end means that the game never answered, so even a run without an
    // error ends as Disconnected.
    if (failed || state == State::Connecting) {
        state = State::Disconnected;
    }
}

void ConnectionStatus::SettingsChanged()
{
    state = State::Disconnected;
}

std::string_view ConnectionStatus::Text() const
{
    switch (state) {
    case State::Connecting:
        return "Connecting...";
    case State::Connected:
        return "Connected";
    case State::Disconnected:
        break;
    }
    return "Disconnected";
}

}  // namespace Orvanta
