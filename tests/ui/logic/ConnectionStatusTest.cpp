/*
 * Replays short sequences of capture events on a ConnectionStatus and compares the text it ends
 * with. The steps are small named functions, so a table row reads as the story of one or more
 * runs. Each row gets a new object, so nothing carries over between rows.
 */
#include "ui/logic/ConnectionStatus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvanta {
namespace {

using Step = std::function<void(ConnectionStatus&)>;

const Step start = [](ConnectionStatus& s) { s.CaptureStarted(); };
// True means the connection is still being opened; false, in the next step, is progress past that
// point, which is what counts as the game having answered.
const Step connecting = [](ConnectionStatus& s) { s.CaptureProgress(true); };
const Step laterStep = [](ConnectionStatus& s) { s.CaptureProgress(false); };
const Step captured = [](ConnectionStatus& s) { s.ReportCaptured(); };
// The argument says whether the run failed. A run that ends without failure before the game
// answered still gives "Disconnected".
const Step endOk = [](ConnectionStatus& s) { s.CaptureEnded(false); };
const Step endFailed = [](ConnectionStatus& s) { s.CaptureEnded(true); };
const Step newSettings = [](ConnectionStatus& s) { s.SettingsChanged(); };

TEST(ConnectionStatus, SaysOnlyWhatTheLastExchangeShowed)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* text;
    };
    // A new run alone doesn't drop "Connected"; only a step that opens the connection again does.
    // After a failure, the start itself already shows "Connecting...".
    const std::vector<Case> cases = {
        {"at start", {}, "Disconnected"},
        {"a run starting", {start}, "Connecting..."},
        {"opening the connection", {start, connecting}, "Connecting..."},
        {"the game answering", {start, connecting, laterStep}, "Connected"},
        {"a delivered capture", {start, connecting, laterStep, captured, endOk}, "Connected"},
        {"the game not found", {start, connecting, endFailed}, "Disconnected"},
        {"a stop before the game answered", {start, connecting, endOk}, "Disconnected"},
        {"an error after the game answered", {start, connecting, laterStep, endFailed}, "Disconnected"},
        {"a second run of a reached game", {start, laterStep, captured, endOk, start}, "Connected"},
        {"a second run that must connect again", {start, laterStep, endOk, start, connecting}, "Connecting..."},
        {"a second run that can't", {start, laterStep, endOk, start, connecting, endFailed}, "Disconnected"},
        {"a failure, then a run", {start, endFailed, start}, "Connecting..."},
        {"new settings after a capture", {start, laterStep, captured, endOk, newSettings}, "Disconnected"},
    };
    for (const Case& c : cases) {
        ConnectionStatus status;
        for (const Step& step : c.steps) {
            step(status);
        }
        // Only the text after the last step is compared, so an intermediate state needs a row of
        // its own.
        EXPECT_EQ(std::string(status.Text()), c.text) << c.what;
    }
}

}  // namespace
}  // namespace Orvanta
