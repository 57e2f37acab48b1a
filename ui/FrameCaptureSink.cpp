#include "ui/FrameCaptureSink.h"

#include "capture/GameConnection.h"
#include "ui/ProfileEvents.h"
#include "views/DisplayText.h"

#include <wx/event.h>
#include <wx/string.h>

namespace Orvanta {

FrameCaptureSink::FrameCaptureSink(wxEvtHandler& handler, GameConnection* gameConnection)
    : target(handler), connection(gameConnection)
{}

// The texts are UTF-8, engine bytes in them already converted by the capture
// layer; DisplayText keeps any stray byte visible rather than losing the text.
//
// Each event is created here and handed over whole: the queue takes ownership,
// and its texts were built on this thread, so nothing is shared with the GUI
// thread but the queue itself.

void FrameCaptureSink::Progress(const std::string& text, int gaugePosition)
{
    auto* event = new wxThreadEvent(EVT_PROFILE_PROGRESS);
    event->SetString(DisplayText(text));
    event->SetInt(gaugePosition);
    wxQueueEvent(&target, event);
}

void FrameCaptureSink::Captured(std::shared_ptr<ProfileReport> report)
{
    auto* event = new wxThreadEvent(EVT_PROFILE_CAPTURED);
    event->SetPayload(report);
    if (connection != nullptr) {
        // Between the loop's commands: the engine the report was read from.
        const EngineOrigin origin = connection->CurrentOrigin();
        event->SetString(wxString::FromUTF8(origin.gameName));
        event->SetExtraLong(static_cast<long>(origin.processId));
        event->SetInt(origin.port);
    }
    wxQueueEvent(&target, event);
}

void FrameCaptureSink::Finished(const std::string& errorText)
{
    auto* event = new wxThreadEvent(EVT_PROFILE_FINISHED);
    event->SetString(DisplayText(errorText));
    wxQueueEvent(&target, event);
}

}  // namespace Orvanta
