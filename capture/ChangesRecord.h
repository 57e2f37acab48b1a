#pragma once

// The record of changes made to running worlds (pauses and slowed timers),
// kept so that each can be undone, also by a later run of the program or by
// the other of the GUI and the command line: a small text file beside the
// settings file.
//
//     orvanta-changes 1
//     change 5f1c0a93d2e4b871
//     when 2027-01-04T14:05:09Z
//     game Docking Station
//     world Meadowbank
//     classifier 2 13 7
//     name Bee hive
//     kind slow
//     factor 4
//     agents 2
//     17 10
//     18 10
//     end
//
// One block per change, oldest first. Texts are the engine's bytes with "\\",
// line feed, carriage return and other control bytes escaped ("\\\\", "\\n",
// "\\r", "\\xHH"). An agent line is its unique id and its value before the
// change: the timer rate for "slow", 1 or 0 (paused or not) for "pause".
// Lines a reader doesn't know inside a block are skipped, so a later version
// may add some; a file of a later version number is refused.

#include "platform/FileResult.h"
#include "report/Classifier.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

inline constexpr int kChangesRecordVersion = 1;
inline constexpr const char* kChangesRecordFileName = "changes.txt";
// A record larger than this is not read (nothing sane writes one).
inline constexpr std::size_t kMaxChangesRecordBytes = std::size_t{256} << 20;

enum class WorldChangeKind { Pause, Slow };

struct AgentOldValue {
    std::int32_t uniqueId = 0;
    std::int32_t value = 0;
    friend bool operator==(const AgentOldValue&, const AgentOldValue&) = default;
};

struct WorldChange {
    std::string id;     // unique within the record
    std::string when;   // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::string game;   // the game name the change was made through
    std::string world;  // the world's name then
    Classifier classifier;
    std::string name;  // the classifier's name, when the report had one
    WorldChangeKind kind = WorldChangeKind::Pause;
    std::int32_t factor = 1;  // slow only
    std::vector<AgentOldValue> agents;
    friend bool operator==(const WorldChange&, const WorldChange&) = default;
};

struct ChangesRecordParse {
    bool ok = false;
    std::vector<WorldChange> changes;
    std::string error;  // "line N: ..." when !ok
};

std::string FormatChangesRecord(const std::vector<WorldChange>& changes);
ChangesRecordParse ParseChangesRecord(std::string_view text);

// The record in a file. A file that doesn't exist is an empty record; one
// that can't be read or understood is an error, and the changes that write
// the record refuse to touch it, so nothing in it is lost.
ChangesRecordParse LoadChangesRecord(const std::string& path);
// Writes the whole record through the safe replacement, making its folder
// when needed.
FileResult SaveChangesRecord(const std::string& path, const std::vector<WorldChange>& changes);

// Adds the change, or replaces the change of the same id, in the file as it
// is now (another program may have changed it).
FileResult StoreChange(const std::string& path, const WorldChange& change);
// Removes the change of that id from the file; a change already gone is no error.
FileResult ForgetChange(const std::string& path, const std::string& id);

// What a change was, for a menu item and a list: "Pause 2 13 7 (Bee hive)",
// "Slow 2 13 7 (Bee hive) by 4". Names are the engine's bytes made fit to show.
std::string DescribeChange(const WorldChange& change);

// A new change id and the time now as the record writes it.
std::string NewChangeId();
std::string UtcTimestampNow();

}  // namespace Orvanta
