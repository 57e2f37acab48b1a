#pragma once

#include "report/ProfileReport.h"

#include <memory>
#include <string>

namespace Orvanta {

// Where the capture loop reports. The loop calls these on its own thread; an
// implementation passes them on (the GUI queues thread events to its frame).
class ICaptureSink {
public:
    virtual ~ICaptureSink() = default;
    // A status text (UTF-8) and the gauge position, or -1 to leave the gauge as it is.
    virtual void Progress(const std::string& text, int gaugePosition) = 0;
    // A new report, never null. The loop no longer touches it after this call.
    virtual void Captured(std::shared_ptr<ProfileReport> report) = 0;
    // Called exactly once, as the last call of a run: the error text (UTF-8),
    // empty when the run ended normally or was stopped.
    virtual void Finished(const std::string& errorText) = 0;
};

}  // namespace Orvanta
