/*
 * Drives the main window against an engine running in a process of its own. The frame must exist
 * before StartEngine or PointAtNoEngine, because both write a game name into its connection
 * settings. RunProfile answers the dialog through the prompt handler, and WaitUntil then pumps
 * events while the worker runs. Query and Scripts go to the engine through sim, so they need
 * StartEngine first.
 */
#include "CaptureFrameTest.h"

#include "capture/GameConnection.h"
#include "connection/SharedMemoryConnection.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineRequests.h"
#include "ui/MenuIds.h"
#include "ui/dialogs/RunProfileDialog.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Orvanta {

TextFile::TextFile(const std::string& text)
{
    static std::atomic<int> counter{0};
    path =
        (std::filesystem::temp_directory_path() /
         ("orvanta-ui-world-" + std::to_string(Orvanta::Test::CurrentPid()) + "-" + std::to_string(++counter) + ".txt"))
            .string();
    // Binary mode keeps each "\n" a single byte on Windows too; the stream closes on return, so
    // the text is complete before the path is used.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

TextFile::~TextFile()
{
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

OrvantaFrame& CaptureFrameTest::MakeCaptureFrame(int speedUp)
{
    OrvantaFrame& made = MakeFrame();
    made.SetWorkerSpeedUp(speedUp);
    return made;
}

void CaptureFrameTest::StartEngine(std::vector<std::string> args)
{
    // On a second call the new engine starts before the assignment destroys the old one; their
    // unique names keep them apart.
    sim = std::make_unique<Orvanta::Test::SimProcess>(Orvanta::Test::UniqueGameName(), std::move(args));
    // A failed assertion leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(sim->IsReady()) << sim->Error();
    PointAt(sim->GameName());
}

void CaptureFrameTest::PointAtNoEngine()
{
    // A unique name that no engine serves, and no auto-detection, so the
    // test never reaches a game that happens to run.
    noEngineName = Orvanta::Test::UniqueGameName();
    PointAt(noEngineName);
}

void CaptureFrameTest::PointAt(const std::string& gameName)
{
    ASSERT_NE(frame, nullptr);
    RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
    settings.serverName = gameName;
    settings.autoDetectGame = false;
    frame->Connection().SetSettings(settings);
}

void CaptureFrameTest::RunProfile(int ticks, bool repeat, int delaySeconds, bool confirm)
{
    prompts.modalHandler = [this, ticks, repeat, delaySeconds, confirm](wxDialog& dialog) {
        auto* run = dynamic_cast<RunProfileDialog*>(&dialog);
        if (run == nullptr) {
            ADD_FAILURE() << "expected the Run profile dialog, got " << dialog.GetTitle().utf8_string();
            return static_cast<int>(wxID_CANCEL);
        }
        // Recorded before the controls are set below, so the entry holds the values the dialog
        // opened with.
        dialogsSeen.push_back(
            {run->GetTicks(), run->GetRepeat(), run->GetDelaySeconds(), run->DelayControl()->IsEnabled()});
        run->TicksControl()->SetValue(ticks);
        run->RepeatControl()->SetValue(repeat);
        run->DelayControl()->SetValue(delaySeconds);
        return static_cast<int>(confirm ? wxID_OK : wxID_CANCEL);
    };
    Command(ID_RUN_PROFILE);
    // Cleared so that a later dialog is not answered with these values.
    prompts.modalHandler = nullptr;
}

bool CaptureFrameTest::WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The predicate is tested before the clock, so a condition that already holds succeeds even
    // with a zero deadline.
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // Thread events wait in the frame's queue until the loop runs.
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        // Tested again after the events, so the pause is skipped once they have made it true.
        if (!predicate()) {
            wxMilliSleep(2);
        }
    }
    return true;
}

bool CaptureFrameTest::WaitForIdle(std::chrono::milliseconds deadline)
{
    return WaitUntil([this] { return !frame->WorkerRunning(); }, deadline);
}

std::string CaptureFrameTest::Query(const std::string& script) const
{
    return Orvanta::Test::QueryEngine(sim->GameName(), script);
}

std::vector<std::string> CaptureFrameTest::Scripts() const
{
    return Orvanta::Test::ReceivedScripts(*sim);
}

bool CaptureFrameTest::Received(const std::string& script) const
{
    const std::vector<std::string> scripts = Scripts();
    // Matches a whole script exactly; a fragment of a longer one does not count.
    return std::find(scripts.begin(), scripts.end(), script) != scripts.end();
}

const char* FiveClassifierWorld()
{
    return "world-name Test Meadow\n"
           "agents 2 1 1 1 pointer 30 name=Hand\n"
           "agents 2 15 1000 6 simple 500 name=Gadget\n"
           "agents 2 16 1 10 simple 200\n"
           "agents 3 5 7 4 simple 300 name=Bramble\n"
           "agents 4 1 1 2 creature 4000 name=Norn\n";
}

std::string TotalScript(const std::string& key)
{
    // The key is the classifier's numbers with spaces between: "2 15 1000" gives "outv totl 2 15
    // 1000".
    return "outv totl " + key;
}

}  // namespace Orvanta
