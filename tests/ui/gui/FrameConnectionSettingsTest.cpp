// Profile > Connection settings: the dialog opens with the connection's
// settings, and what it builds on OK replaces them.

#include "FrameTestSupport.h"

#include "capture/GameConnection.h"
#include "ui/MenuIds.h"
#include "ui/dialogs/ConnectionDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

namespace Orvanta {

namespace {

using Kind = RecordingUserPrompts::Kind;
using RoveraviDirezudada::ConnectionSettings;

// Plays the user in front of the connection dialog. Answer must be called before the command that
// opens the dialog, because the handler it stores in prompts runs only while that command is being
// handled. The handler stays in place until the next Answer replaces it.
class FrameConnectionSettings : public FrameTest {
protected:
    // The values the dialog showed when it opened.
    struct Seen {
        wxString game;
        int port = -1;
        int timeoutMs = -1;
    };

    // Answers the dialog: records what it shows, then lets change fill it in
    // and returns the code.
    void Answer(int code, std::function<void(ConnectionDialog&)> change = {})
    {
        // The lambda runs after Answer has returned, so code and change are captured by value;
        // references to the parameters would dangle by then.
        prompts.modalHandler = [this, code, change](wxDialog& dialog) {
            auto* connection = dynamic_cast<ConnectionDialog*>(&dialog);
            // Another kind of dialog fails the cast; the test is marked failed and the dialog
            // cancelled, so the command can still return.
            if (connection == nullptr) {
                ADD_FAILURE() << "expected the connection dialog";
                // The cast keeps both return statements at type int, as a lambda without a
                // declared return type requires.
                return static_cast<int>(wxID_CANCEL);
            }
            // Recorded before change runs, so seen holds what the dialog opened with and not what
            // the test typed in.
            seen.push_back({connection->GameControl()->GetStringSelection(), connection->PortControl()->GetValue(),
                            connection->TimeoutControl()->GetValue()});
            // The default argument is an empty std::function, and calling that would throw.
            if (change) {
                change(*connection);
            }
            return code;
        };
    }

    // One entry per opening, in order, cancelled ones included; a new Answer does not clear it.
    std::vector<Seen> seen;
};

TEST_F(FrameConnectionSettings, ConfirmingReplacesTheConnectionsSettingsWithTheDialogsRecord)
{
    MakeFrame();
    // Starting from the current settings leaves the fields this test doesn't name at the values
    // they already had.
    ConnectionSettings current = frame->Connection().GetSettings();
    current.serverName = "Creatures Village";
    current.port = 12345;
    current.timeoutMs = 700;
    current.autoDetectGame = false;
    frame->Connection().SetSettings(current);

    Answer(wxID_OK, [](ConnectionDialog& dialog) {
        dialog.GameControl()->SetStringSelection("Creatures 3");
        dialog.PortControl()->SetValue(20002);
        dialog.TimeoutControl()->SetValue(8000);
    });
    Command(ID_CONNECTION_SETTINGS);

    // Stops the test here if the dialog never opened, since seen[0] would then be out of range.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].game, "Creatures Village");
    EXPECT_EQ(seen[0].port, 12345);
    EXPECT_EQ(seen[0].timeoutMs, 700);
    const auto modal = prompts.Of(Kind::Modal);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].message, "Connection settings");
    EXPECT_EQ(modal[0].parent, frame);

    const ConnectionSettings kept = frame->Connection().GetSettings();
    EXPECT_EQ(kept.serverName, "Creatures 3");
    EXPECT_EQ(kept.port, 20002);
    EXPECT_EQ(kept.timeoutMs, 8000);
    EXPECT_FALSE(kept.autoDetectGame) << "the dialog shows auto-detection off and keeps it so";
    EXPECT_FALSE(kept.keepAlive);
    EXPECT_TRUE(kept.sendExecutePrefix);
    EXPECT_EQ(Status(0), "Connection settings updated.");
}

TEST_F(FrameConnectionSettings, ConfirmingWithoutChangesStillSaysSoAndCancelChangesNothing)
{
    MakeFrame();
    ConnectionSettings current = frame->Connection().GetSettings();
    current.serverName = "Orvanta Test Game";
    current.autoDetectGame = false;
    frame->Connection().SetSettings(current);

    // Port 1 is typed in and then cancelled, so the comparison with current.port below would show
    // if it leaked through.
    Answer(wxID_CANCEL, [](ConnectionDialog& dialog) { dialog.PortControl()->SetValue(1); });
    Command(ID_CONNECTION_SETTINGS);
    EXPECT_EQ(Status(0), "Ready.");
    EXPECT_EQ(frame->Connection().GetSettings().serverName, "Orvanta Test Game");
    EXPECT_FALSE(frame->Connection().GetSettings().autoDetectGame);
    EXPECT_EQ(frame->Connection().GetSettings().port, current.port);

    // A name the dialog does not list opens as its first entry.
    Answer(wxID_OK);
    Command(ID_CONNECTION_SETTINGS);
    // The cancelled opening was recorded first, so this one is seen[1].
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].game, "Docking Station");
    EXPECT_EQ(Status(0), "Connection settings updated.");
    // OK stores what the dialog shows even though nothing was edited, so the unlisted name is
    // replaced by the first entry.
    EXPECT_EQ(frame->Connection().GetSettings().serverName, "Docking Station");
    EXPECT_FALSE(frame->Connection().GetSettings().autoDetectGame);

    // Auto-detection is switched on (and off) in the dialog.
    for (const bool on : {true, false}) {
        Answer(wxID_OK, [on](ConnectionDialog& dialog) {
            // Each pass relies on the one before: the first finds the box off and ticks it, the
            // second finds it on and clears it.
            EXPECT_EQ(dialog.AutoDetectControl()->GetValue(), !on);
            dialog.AutoDetectControl()->SetValue(on);
        });
        Command(ID_CONNECTION_SETTINGS);
        EXPECT_EQ(frame->Connection().GetSettings().autoDetectGame, on);
    }
}

}  // namespace

}  // namespace Orvanta
