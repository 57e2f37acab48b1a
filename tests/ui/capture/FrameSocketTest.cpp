// The main window over the engine's local TCP socket: the kind chosen in the
// Connection settings dialog (and kept for the next start), then a capture
// and a kill against the stand-in serving its socket, and the engine without
// a profiler.

#include "CaptureFrameTest.h"

#include "capture/GameConnection.h"
#include "connection/ConnectionKind.h"
#include "settings/SettingsKeys.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/FrameWatch.h"
#include "ui/MenuIds.h"
#include "ui/dialogs/ConnectionDialog.h"
#include "views/TableView.h"
#include "views/WatchPanel.h"

#include <wx/choice.h>
#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <memory>

namespace Orvanta {

namespace {

using RoveraviDirezudada::ConnectionKind;

class FrameSocket : public CaptureFrameTest {
protected:
    // The stand-in serving its socket on a free port, and the frame pointed at
    // it through the dialog: the kind, the port (shared memory: the stand-in
    // as it always serves, and the frame as made).
    void StartSocketEngine(std::vector<std::string> args, ConnectionKind kind = ConnectionKind::Socket)
    {
        if (kind == ConnectionKind::SharedMemory) {
            ASSERT_NO_FATAL_FAILURE(StartEngine(args));
            return;
        }
        args.insert(args.begin(), {"--socket-port", "0"});
        ASSERT_NO_FATAL_FAILURE(StartEngine(args));
        const std::string output = sim->Output();
        const std::string label = "socket port ";
        const std::size_t at = output.find(label);
        ASSERT_NE(at, std::string::npos) << output;
        port = std::stoi(output.substr(at + label.size()));
        ChooseInDialog(kind, port);
    }

    void ChooseInDialog(ConnectionKind kind, int newPort)
    {
        prompts.modalHandler = [kind, newPort](wxDialog& dialog) {
            auto& connection = dynamic_cast<ConnectionDialog&>(dialog);
            connection.KindControl()->SetSelection(kind == ConnectionKind::Socket ? 1 : 2);
            connection.PortControl()->SetValue(newPort);
            return static_cast<int>(wxID_OK);
        };
        Command(ID_CONNECTION_SETTINGS);
        // The dialog's record names the game again: back to the engine's alone.
        PointAt(sim->GameName());
    }

    void ChooseFromRow(const Classifier& classifier, int entry)
    {
        TableView& table = *frame->TablePage();
        long row = -1;
        for (std::size_t i = 0; i < table.Rows().size(); ++i) {
            if (table.Rows()[i].classifier == classifier) {
                row = static_cast<long>(i);
            }
        }
        ASSERT_GE(row, 0) << classifier.ToString() << " is not in the table";
        const std::unique_ptr<wxMenu> menu = table.CreateContextMenu(row);
        ASSERT_NE(menu, nullptr);
        wxCommandEvent event(wxEVT_MENU, entry);
        event.SetEventObject(menu.get());
        menu->ProcessEvent(event);
    }

    int port = 0;
};

TEST_F(FrameSocket, CapturesAndKillsOverTheSocketAndKeepsTheChoice)
{
    const TextFile world(FiveClassifierWorld());
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartSocketEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    EXPECT_EQ(frame->Connection().GetSettings().port, port);

    RunProfile(60);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(frame->Report().classifiers.size(), 5u);
    EXPECT_EQ(frame->Report().source, "Test Meadow");
    EXPECT_TRUE(Received("dbg: prof")) << "the engine on the socket was asked";

    prompts.records.clear();
    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);

    // Kept for the next start, which reaches the same engine, whose world
    // has lost the agents killed.
    RoveraviDirezudada::ConnectionSettings before = frame->Connection().GetSettings();
    {
        const std::unique_ptr<wxConfigBase> reopened = ReopenSettings();
        WxConfigSettingsStore store(*reopened);
        EXPECT_EQ(ReadConnectionChoice(store), (ConnectionChoice{ConnectionKind::Socket, port}));
    }
    MakeCaptureFrame(10);
    EXPECT_EQ(frame->Connection().GetSettings().port, before.port);
    PointAt(sim->GameName());
    RunProfile(20);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(frame->Report().classifiers.size(), 4u);
    for (const ClassifierStats& row : frame->Report().classifiers) {
        EXPECT_NE(row.classifier, (Classifier{2, 15, 1000}));
    }
}

// Profile > Watch polls the engine on the socket too, through the frame's
// connection of the kind chosen.
TEST_F(FrameSocket, WatchesOverTheSocket)
{
    const TextFile world(FiveClassifierWorld());
    MakeCaptureFrame(100);
    FrameWatch& watch = frame->Watch();
    watch.SetSpeedUp(100);
    // A threshold no PACE of this world reaches: polls only.
    watch.SetChoice(WatchChoice{1, 100.0, 1, 60});
    ASSERT_NO_FATAL_FAILURE(StartSocketEngine({"--world", world.Path(), "--tick-rate", "100"}));

    Command(ID_WATCH, true);
    ASSERT_TRUE(watch.Running());
    ASSERT_TRUE(WaitUntil([&] { return frame->WatchPage()->Series().Points().size() >= 3; }));
    const std::vector<std::string> scripts = Scripts();
    EXPECT_TRUE(std::any_of(scripts.begin(), scripts.end(), [](const std::string& script) {
        return script.find("outv pace") != std::string::npos;
    })) << "the engine on the socket was polled";
    Command(ID_WATCH, false);
    EXPECT_TRUE(WaitUntil([&] { return !watch.Running(); }));
}

// Without a profiler the capture says so in plain words, over every kind,
// and kills still work.
TEST_F(FrameSocket, AnEngineWithoutProfilerSaysSoAndStillKills)
{
    const TextFile world(FiveClassifierWorld());
    for (const ConnectionKind kind :
         {ConnectionKind::SharedMemory, ConnectionKind::Socket, ConnectionKind::Automatic}) {
        MakeCaptureFrame(10);
        ASSERT_NO_FATAL_FAILURE(StartSocketEngine({"--world", world.Path(), "--no-profiler"}, kind));
        prompts.records.clear();
        RunProfile(20);
        ASSERT_TRUE(WaitForIdle());
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message,
                  "This version of the game has no agent profiler. Use an engine built with -DAGENT_PROFILER.");

        std::int32_t deleted = -1;
        const CommandResult killed = frame->Connection().KillPercentage({2, 16, 1}, 50, deleted);
        EXPECT_TRUE(killed.IsOk()) << killed.message;
        EXPECT_GT(deleted, 0);
        sim.reset();
    }
}

}  // namespace

}  // namespace Orvanta
