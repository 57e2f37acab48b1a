#pragma once

// The main window against the stand-in engine started as a separate process:
// a frame whose connection reaches only that engine, the Run profile dialog
// answered by the test, the event loop driven until a condition holds, and a
// side channel to the engine for checking its world.

#include "../gui/FrameTestSupport.h"

#include "tests/support/SimProcess.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

// A file that exists as long as the object does (a world file for the engine).
class TextFile {
public:
    explicit TextFile(const std::string& text);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

// What the Run profile dialog showed when it opened.
struct RunDialogSeen {
    int ticks = -1;
    bool repeat = true;
    int delaySeconds = -1;
    bool delayEnabled = true;
};

class CaptureFrameTest : public FrameTest {
protected:
    // A frame; the worker's waits run speedUp times faster (1: real time).
    OrvantaFrame& MakeCaptureFrame(int speedUp = 1);

    // Starts an engine with a unique game name and the given switches, and
    // points the frame's connection at it alone.
    void StartEngine(std::vector<std::string> args);
    // Points the frame's connection at a game name that no engine serves.
    void PointAtNoEngine();
    void PointAt(const std::string& gameName);

    // Profile > Run profile, answering the dialog with these values and OK
    // (or Cancel when confirm is false).
    void RunProfile(int ticks, bool repeat = false, int delaySeconds = 5, bool confirm = true);

    // Runs the event loop until the predicate holds; false after the deadline.
    bool WaitUntil(const std::function<bool()>& predicate,
                   std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // Until the worker has ended and the frame has joined it.
    bool WaitForIdle(std::chrono::milliseconds deadline = std::chrono::seconds(30));

    // One script run on the engine beside the frame's connection; its reply,
    // or a text in angle brackets saying why there is none.
    std::string Query(const std::string& script) const;
    // The scripts the engine received, without their "execute" line.
    std::vector<std::string> Scripts() const;
    bool Received(const std::string& script) const;

    std::vector<RecordingUserPrompts::Record> Messages() const
    {
        return prompts.Of(RecordingUserPrompts::Kind::Message);
    }

    std::unique_ptr<Orvanta::Test::SimProcess> sim;
    std::string noEngineName;
    std::vector<RunDialogSeen> dialogsSeen;
};

// A world of five classifiers, every one updating: the pointer, two kinds of
// simple agents, the creatures and one more, named "Test Meadow".
const char* FiveClassifierWorld();
// The number of living agents of a classifier as the engine counts them.
std::string TotalScript(const std::string& key);

}  // namespace Orvanta
