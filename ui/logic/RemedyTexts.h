#pragma once

#include "capture/ChangesRecord.h"
#include "capture/ClassifierScripts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The main window's texts around the changes that undo (pausing agents,
// slowing their timers), the changes dialog and the scripts dialog, built
// without the toolkit. All texts are UTF-8.

namespace Orvanta {

// What a change or a kill did, as the note the report on display gets:
// "paused 2 13 7 (120 agents)", "slowed 2 13 7 by 4 (120 agents)",
// "killed 2 15 1000 (6 agents)", "killed 50% of 2 16 1 (5 agents)".
std::string ChangeNote(const WorldChange& change);
std::string KillNote(const std::string& key, std::optional<std::uint32_t> percentage, std::int32_t deleted);
// "undid pause 2 13 7 (Bee hive) (118 agents)": an undo, with the agents it restored.
std::string UndoNote(const WorldChange& change, std::uint32_t restored);
// "Taken before: " and the notes joined by "; "; empty for no notes.
std::string TakenBeforeText(const std::vector<std::string>& notes);

// Edit > Undo's label: "&Undo " and the change as DescribeChange says it,
// with the menu's mnemonic marks in it doubled, or "&Undo" for none. No
// accelerator.
std::string UndoMenuLabel(const WorldChange* last);

// The error boxes: "Couldn't pause the agents of 2 13 7." (or "slow the
// timers of"), "Couldn't undo Pause 2 13 7 (Bee hive).", "Couldn't read what
// 2 13 7 runs.", each with the command's message as a second paragraph when
// there is one.
std::string RemedyFailureMessage(WorldChangeKind kind, const std::string& key, const std::string& message);
std::string UndoFailureMessage(const WorldChange& change, const std::string& message);
std::string ScriptsFailureMessage(const std::string& key, const std::string& message);
// Added to a failure when some agents were changed before it stopped.
inline constexpr const char* kPartlyChangedText =
    "Some agents were changed before it stopped; Edit > Undo restores them.";

// When a change was made, as the changes list shows it: the record's
// "2027-01-04T14:05:09Z" as "2027-01-04 14:05:09 UTC" (anything else as it
// is, made fit to show).
std::string ChangeTimeText(const std::string& when);

// The scripts dialog's lines.
// "9  Timer", "1  Activate 1", "8" (a number without a usual name).
std::string EventScriptLine(std::int32_t event);
// "every tick: 700 agents", "every 5 ticks: 1500 agents", "no timer: 3 agents".
std::string TimerRateLine(const TimerRateCount& rate);
// "300 of 2500 agents are paused.", "None of its 3 agents is paused.",
// "It has no agents in the world."
std::string PausedLine(std::uint32_t paused, std::uint32_t agents);
// "Timer script:", "Timer script (installed for the genus, 2 13 0):", or,
// with none, "No timer script runs for these agents."
std::string TimerScriptHeading(const ClassifierScripts& scripts);
// The heading line of the dialog: "2 13 7 (Bee hive) in Game".
std::string ScriptsDialogHeading(const std::string& key, const std::string& name, const std::string& game);

}  // namespace Orvanta
