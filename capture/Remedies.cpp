/*
 * Changes a classifier's agents through CAOS scripts and puts the old values back on request.
 * ApplyRemedy walks the agents in windows of kAgentBatchSize; each script prints an agent's id and
 * old value before changing it, ParseChangedBatch reads those pairs, and the growing WorldChange
 * goes to the keep callback after every batch. UndoChange takes such a record, checks that the
 * world of the same name is running, and sends restoring scripts that find the agents by unique
 * id. The world name read before the first change ties a record to its world.
 */
#include "capture/Remedies.h"

#include "capture/ClassifierScripts.h"
#include "capture/EngineText.h"
#include "capture/ReplyText.h"
#include "report/KillEligibility.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace Orvanta {

namespace {

// Agents one restoring script names (each takes about a hundred bytes of script).
constexpr std::size_t kRestoreBatchSize = 500;

std::string Numbers(const Classifier& c)
{
    return std::to_string(c.family) + " " + std::to_string(c.genus) + " " + std::to_string(c.species);
}

// Runs body only for agents whose place in the ENUM walk lies from first up to, but not including,
// first + count. va00 counts each agent walked, inside the window or not, so the closing total is
// the whole population and tells ApplyRemedy when to stop. The body must leave va00 alone and
// close its own doif blocks.
std::string Window(const Classifier& classifier, std::uint32_t first, std::uint32_t count, const std::string& body)
{
    // Added in 64 bits, so a window near the top of the 32-bit range doesn't wrap round to a small
    // end and select nothing.
    const std::uint64_t end = static_cast<std::uint64_t>(first) + count;
    return "setv va00 0 enum " + Numbers(classifier) + " doif va00 ge " + std::to_string(first) + " and va00 lt " +
           std::to_string(end) + " " + body + " endi addv va00 1 next outs \"total \" outv va00";
}

// total counts the agents walked, while agents holds only those the body printed. The two differ
// when the window covers part of the population or when slowing skips agents without a running
// timer.
struct ChangedBatch {
    std::vector<AgentOldValue> agents;
    std::uint32_t total = 0;
};

// The reply is id and value pairs closed by "total N", so its word count is even: "17 0 42 1 total
// 9" gives two agents and a total of 9, and "total 0" is a valid empty batch. One unreadable word
// rejects the whole reply.
std::optional<ChangedBatch> ParseChangedBatch(std::string_view reply)
{
    const std::vector<std::string_view> words = ReplyText::Tokens(reply);
    if (words.size() < 2 || words.size() % 2 != 0 || words[words.size() - 2] != "total") {
        return std::nullopt;
    }
    ChangedBatch batch;
    const auto total = ReplyText::ParseInt32(words.back());
    if (!total || *total < 0) {
        return std::nullopt;
    }
    batch.total = static_cast<std::uint32_t>(*total);
    for (std::size_t i = 0; i + 2 < words.size(); i += 2) {
        const auto id = ReplyText::ParseInt32(words[i]);
        const auto value = ReplyText::ParseInt32(words[i + 1]);
        if (!id || !value) {
            return std::nullopt;
        }
        batch.agents.push_back({*id, *value});
    }
    return batch;
}

// The name is trimmed both when a change is made and when it is undone, so surrounding blanks
// can't make one world look like two.
CommandResult ReadWorldName(const ScriptRunner& run, std::string& name)
{
    std::string reply;
    CommandResult result = run("outs wnam", reply);
    if (result.IsOk()) {
        name = std::string(ReplyText::Trim(reply));
    }
    return result;
}

CommandResult Unreadable()
{
    return CommandResult::Failure(CommandStatus::BadReply, 0, "The game's reply to the change couldn't be read.");
}

}  // namespace

std::string BuildPauseScript(const Classifier& classifier, std::uint32_t first, std::uint32_t count)
{
    // The old state is printed before paus 1 overwrites it. Agents that were already paused are
    // listed too, so undoing leaves them paused.
    return Window(classifier, first, count, "outv unid outs \" \" outv paus outs \"\\n\" paus 1");
}

std::string BuildSlowScript(const Classifier& classifier, std::int32_t factor, std::uint32_t first, std::uint32_t count)
{
    // The largest rate that multiplies without passing the engine's integers.
    const std::int32_t limit = std::numeric_limits<std::int32_t>::max() / std::max(factor, 1);
    // va01 keeps the old rate through the first inner doif, so just one of the two inner blocks
    // applies. With factor 1000 the limit is 2147483: a rate of 2147483 becomes 2147483000, and
    // 2147484 is set to the maximum instead of overflowing.
    const std::string body = "setv va01 tick doif va01 gt 0 outv unid outs \" \" outv va01 outs \"\\n\" doif va01 gt " +
                             std::to_string(limit) + " tick 2147483647 endi doif va01 le " + std::to_string(limit) +
                             " mulv va01 " + std::to_string(factor) + " tick va01 endi endi";
    return Window(classifier, first, count, body);
}

// The null test is a doif of its own around the classifier test, so fmly, gnus and spcs are read
// only once there is a target. va00 counts the agents that pass both tests, which is how
// UndoChange learns how many are gone.
std::string BuildRestoreScript(const WorldChange& change, std::size_t first, std::size_t count)
{
    const Classifier& c = change.classifier;
    const std::string same = "doif fmly eq " + std::to_string(c.family) + " and gnus eq " + std::to_string(c.genus) +
                             " and spcs eq " + std::to_string(c.species) + " ";
    const char* command = change.kind == WorldChangeKind::Pause ? "paus " : "tick ";
    std::string script = "setv va00 0 ";
    const std::size_t end = std::min(change.agents.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        const AgentOldValue& agent = change.agents[i];
        script += "targ agnt " + std::to_string(agent.uniqueId) + " doif targ ne null " + same + command +
                  std::to_string(agent.value) + " addv va00 1 endi endi ";
    }
    script += "outv va00";
    return script;
}

CommandResult ApplyRemedy(const ScriptRunner& run, const RemedyRequest& request, const KeepChange& keep,
                          WorldChange& change)
{
    // Cleared before the checks, so each refusal leaves the caller with a change that has no
    // agents.
    change = WorldChange{};
    if (request.kind == WorldChangeKind::Slow && (request.factor < 1 || request.factor > kMaxSlowFactor)) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kSlowFactorRangeText);
    }
    if (!IsKillEligible(request.classifier)) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kRemedyNotEligibleText);
    }
    WorldChange made;
    made.id = NewChangeId();
    made.when = UtcTimestampNow();
    made.game = request.game;
    made.classifier = request.classifier;
    made.name = request.classifierName;
    made.kind = request.kind;
    made.factor = request.kind == WorldChangeKind::Slow ? request.factor : 1;
    // Read before any agent is touched: if the name can't be had, nothing has changed that would
    // need undoing.
    CommandResult result = ReadWorldName(run, made.world);
    if (!result.IsOk()) {
        return result;
    }
    // An agent the window shifts onto twice (when the game adds or removes
    // agents between batches) keeps the value it had before the first time.
    std::unordered_set<std::int32_t> seen;
    std::string reply;
    for (std::uint32_t first = 0;; first += kAgentBatchSize) {
        const std::string script = request.kind == WorldChangeKind::Pause
                                       ? BuildPauseScript(request.classifier, first, kAgentBatchSize)
                                       : BuildSlowScript(request.classifier, made.factor, first, kAgentBatchSize);
        result = run(script, reply);
        // A failed script may have changed some agents before it stopped; they
        // aren't known, and the ones known so far are kept.
        std::optional<ChangedBatch> batch;
        if (result.IsOk()) {
            batch = ParseChangedBatch(reply);
            if (!batch) {
                result = Unreadable();
            }
        }
        if (batch) {
            for (const AgentOldValue& agent : batch->agents) {
                // A second reading would show the value this change itself has set, so only the
                // first insertion of an id is recorded.
                if (seen.insert(agent.uniqueId).second) {
                    made.agents.push_back(agent);
                }
            }
        }
        // Handed over and kept before the script's own error is returned, so agents changed by
        // earlier batches stay undoable.
        change = made;
        if (!keep(change)) {
            return CommandResult::Failure(CommandStatus::Refused, 0,
                                          "The record of changes couldn't be written, so nothing more was changed.");
        }
        // Must come before the total is read, because batch is empty after a failure.
        if (!result.IsOk()) {
            return result;
        }
        // Ends once the window reaches the population of the latest walk. With windows of 500 and
        // a total of 1200, the third window ends at 1500 and is the last; a total of 0 ends after
        // the first.
        if (static_cast<std::uint64_t>(first) + kAgentBatchSize >= batch->total) {
            return CommandResult::Success();
        }
    }
}

// outcome stays at zero unless all batches succeed, though batches before a failure have already
// been restored in the game. A change without agents succeeds after the world check alone.
CommandResult UndoChange(const ScriptRunner& run, const WorldChange& change, UndoOutcome& outcome)
{
    outcome = UndoOutcome{};
    std::string world;
    CommandResult result = ReadWorldName(run, world);
    if (!result.IsOk()) {
        return result;
    }
    if (world != change.world) {
        return CommandResult::Failure(CommandStatus::Refused, 0,
                                      std::string(kUndoOtherWorldText) + " (\"" + EngineTextForMessage(change.world) +
                                          "\"); the game now runs \"" + EngineTextForMessage(world) + "\".");
    }
    std::string reply;
    UndoOutcome done;
    for (std::size_t first = 0; first < change.agents.size(); first += kRestoreBatchSize) {
        const std::size_t count = std::min(kRestoreBatchSize, change.agents.size() - first);
        result = run(BuildRestoreScript(change, first, count), reply);
        if (!result.IsOk()) {
            return result;
        }
        const auto restored = ReplyText::ParseInt32(ReplyText::Trim(reply));
        // A count above the batch size can't be true, and would make the subtraction for gone wrap
        // round.
        if (!restored || *restored < 0 || static_cast<std::size_t>(*restored) > count) {
            return Unreadable();
        }
        done.restored += static_cast<std::uint32_t>(*restored);
        done.gone += static_cast<std::uint32_t>(count - static_cast<std::size_t>(*restored));
    }
    outcome = done;
    return CommandResult::Success();
}

std::string RemedyDoneText(const WorldChange& change)
{
    const std::size_t n = change.agents.size();
    const std::string agents = std::to_string(n) + (n == 1 ? " agent" : " agents");
    if (change.kind == WorldChangeKind::Pause) {
        return "Paused " + agents + " of " + change.classifier.ToString() + ".";
    }
    return "Slowed the timers of " + agents + " of " + change.classifier.ToString() + " by " +
           std::to_string(change.factor) + ".";
}

std::string UndoDoneText(const WorldChange& change, const UndoOutcome& outcome)
{
    std::string text = "Undid " + DescribeChange(change) + ": " + std::to_string(outcome.restored) + " restored";
    if (outcome.gone > 0) {
        text += ", " + std::to_string(outcome.gone) + " no longer in the world";
    }
    return text + ".";
}

}  // namespace Orvanta
