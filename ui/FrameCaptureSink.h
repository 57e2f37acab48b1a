#pragma once

#include "capture/CaptureSink.h"

class wxEvtHandler;

namespace Orvanta {

class GameConnection;

// The capture loop's sink on the worker thread: every call becomes a thread
// event queued to the target (the main window), which handles it on the GUI
// thread. Queuing never blocks and never touches a window. The target must
// outlive the worker: the main window joins the worker before it goes away.
class FrameCaptureSink final : public ICaptureSink {
public:
    // With a connection, each capture's event also says which engine it came
    // from (EngineOrigin: the string, the extra long and the int).
    explicit FrameCaptureSink(wxEvtHandler& target, GameConnection* connection = nullptr);

    void Progress(const std::string& text, int gaugePosition) override;
    void Captured(std::shared_ptr<ProfileReport> report) override;
    void Finished(const std::string& errorText) override;

private:
    wxEvtHandler& target;
    GameConnection* connection;
};

}  // namespace Orvanta
