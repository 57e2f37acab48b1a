#pragma once

#include "capture/CaptureClock.h"
#include "capture/CaptureSink.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace capture_test {

// A clock whose sleeps return at once; they are recorded and advance its time.
class FakeClock final : public ICaptureClock {
public:
    void SleepFor(std::chrono::milliseconds duration) override
    {
        sleeps.push_back(duration);
        elapsed += duration;
        if (onSleep) {
            // Called after the time has advanced, with the number of sleeps so far including this
            // one, so the first call gets 1.
            onSleep(sleeps.size());
        }
    }
    CaptureTime Now() override { return start + elapsed; }

    // The odd 123 milliseconds show up in a comparison if a time is cut to whole seconds.
    CaptureTime start{std::chrono::milliseconds(1700000000123)};
    std::chrono::milliseconds elapsed{0};
    std::vector<std::chrono::milliseconds> sleeps;
    std::function<void(std::size_t sleepCount)> onSleep;
};

// One call the capture loop made on its sink.
struct SinkEvent {
    enum Kind { Progress, Captured, Finished } kind;
    // The progress text or, for Finished, the error text; an empty error text means no error.
    // Captured leaves it empty.
    std::string text;
    int gauge = 0;
    std::shared_ptr<ProfileReport> report;
};

// Records every sink call, in order; hooks let a test act on them.
class RecordingSink final : public ICaptureSink {
public:
    void Progress(const std::string& text, int gaugePosition) override
    {
        events.push_back({SinkEvent::Progress, text, gaugePosition, nullptr});
    }
    void Captured(std::shared_ptr<ProfileReport> report) override
    {
        events.push_back({SinkEvent::Captured, "", 0, report});
        // The event is stored first, so Reports() called from the hook already holds the new
        // report. The number passed counts all events, not just reports.
        if (onCaptured) {
            onCaptured(events.size());
        }
    }
    void Finished(const std::string& errorText) override
    {
        events.push_back({SinkEvent::Finished, errorText, 0, nullptr});
    }

    std::vector<std::string> ProgressTexts() const
    {
        std::vector<std::string> texts;
        for (const SinkEvent& e : events) {
            if (e.kind == SinkEvent::Progress) {
                texts.push_back(e.text);
            }
        }
        return texts;
    }
    std::vector<std::shared_ptr<ProfileReport>> Reports() const
    {
        std::vector<std::shared_ptr<ProfileReport>> reports;
        // A null report is kept too, so that a test can notice it.
        for (const SinkEvent& e : events) {
            if (e.kind == SinkEvent::Captured) {
                reports.push_back(e.report);
            }
        }
        return reports;
    }
    int FinishedCount() const
    {
        int n = 0;
        for (const SinkEvent& e : events) {
            n += e.kind == SinkEvent::Finished ? 1 : 0;
        }
        return n;
    }

    std::vector<SinkEvent> events;
    std::function<void(std::size_t eventCount)> onCaptured;
};

}  // namespace capture_test

}  // namespace Orvanta
