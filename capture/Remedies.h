#pragma once

// Changes to a classifier's agents that can be undone: pausing them, and
// slowing their timers by a whole factor. Each change reads every agent's
// unique id and old value in the same script that changes it, batch by
// batch, and keeps them in a WorldChange; undoing it restores exactly those
// values on the agents still alive, found again by unique id (and only when
// that id still names an agent of the same classifier).
//
// Classifiers that may not be killed may not be changed either.

#include "capture/ChangesRecord.h"
#include "capture/CommandResult.h"
#include "capture/ScriptRunner.h"
#include "report/Classifier.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Orvanta {

inline constexpr const char* kRemedyNotEligibleText =
    "Changes are disabled for creatures, the mouse pointer, and wildcard classifiers.";
inline constexpr std::int32_t kMaxSlowFactor = 1'000'000;
inline constexpr const char* kSlowFactorRangeText = "Enter a factor from 1 to 1000000.";

// Called after each batch with the change as far as it has gone; a false
// return (the record couldn't be written) stops before the next batch, so
// the world is never changed further than the record knows.
using KeepChange = std::function<bool(const WorldChange& soFar)>;

// The scripts of one batch: agents from index `first` in ENUM order, `count`
// of them. Each changed agent writes "UNID OLD" on a line of its own; then
// "total N" with the agents ENUM walked.
std::string BuildPauseScript(const Classifier& classifier, std::uint32_t first, std::uint32_t count);
// Agents with a timer (rate above 0) get rate × factor, at most 2147483647.
std::string BuildSlowScript(const Classifier& classifier, std::int32_t factor, std::uint32_t first,
                            std::uint32_t count);
// Restores the agents' values; writes the number of agents restored.
std::string BuildRestoreScript(const WorldChange& change, std::size_t first, std::size_t count);

struct RemedyRequest {
    Classifier classifier;
    std::string classifierName;  // from the report, may be empty
    std::string game;            // the game name the connection uses
    WorldChangeKind kind = WorldChangeKind::Pause;
    std::int32_t factor = 1;
};

// Makes the change. `change` holds what was changed even when a later batch
// failed (its agents need undoing too); it has no agents when nothing was.
// The world's name is read first and kept with the change.
CommandResult ApplyRemedy(const ScriptRunner& run, const RemedyRequest& request, const KeepChange& keep,
                          WorldChange& change);

struct UndoOutcome {
    std::uint32_t restored = 0;  // agents given their old value back
    std::uint32_t gone = 0;      // agents no longer in the world (or no longer of the classifier)
};

inline constexpr const char* kUndoOtherWorldText = "This change was made in another world";

// Restores the change. Refused when the world running now has another name
// than the one the change was made in (unique ids belong to one world).
CommandResult UndoChange(const ScriptRunner& run, const WorldChange& change, UndoOutcome& outcome);

// "Paused 120 agents of 2 13 7." and the like, for the user.
std::string RemedyDoneText(const WorldChange& change);
std::string UndoDoneText(const WorldChange& change, const UndoOutcome& outcome);

}  // namespace Orvanta
