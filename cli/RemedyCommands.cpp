/*
 * Applies remedies to the agents of a classifier in a running game and keeps a record file from
 * which they can be reversed. Pause and slow each fill a request and hand it to one shared
 * routine, which checks that the record loads, then applies the remedy and stores its progress in
 * the record as it goes. Undo walks the loaded record from its end and drops each entry once the
 * game has taken the reversal. Listing reads the record alone and needs no game.
 */
#include "cli/RemedyCommands.h"

#include "capture/ChangesRecord.h"
#include "capture/ChangesRecordLocation.h"
#include "capture/EngineText.h"
#include "capture/Remedies.h"
#include "cli/CliCommand.h"
#include "cli/GameCommandExit.h"

namespace Orvanta::Cli {

namespace {

// The result can still be empty when the default path is, which LoadRecord reports as a missing
// folder.
std::string RecordPath(const std::string& given)
{
    return given.empty() ? DefaultChangesRecordPath() : given;
}

// The record as it is, or an error on err and nothing.
std::optional<std::vector<WorldChange>> LoadRecord(const char* command, const std::string& path, std::ostream& err)
{
    if (path.empty()) {
        err << "orvanta-cli " << command << ": no folder for the record of changes was found (HOME is not set).\n";
        return std::nullopt;
    }
    ChangesRecordParse record = LoadChangesRecord(path);
    if (!record.ok) {
        err << "orvanta-cli " << command << ": " << record.error << "\nThe file was left as it is.\n";
        return std::nullopt;
    }
    // The move is needed because a member of a local isn't moved by a plain return; without it the
    // whole list would be copied.
    return std::move(record.changes);
}

// The options arrive as their ConnectionOptions base, so the record path comes separately as given
// and the classifier inside the request. The request is taken by value because the game's name is
// filled in here.
int Remedy(const char* command, const ConnectionOptions& options, RemedyRequest request, const std::string& given,
           GameConnection& game, std::ostream& out, std::ostream& err)
{
    const std::string path = RecordPath(given);
    // A record that can't be read now is never overwritten later.
    if (!LoadRecord(command, path, err)) {
        return kExitEngineError;
    }
    ApplyToGame(options, game);
    std::string world;
    if (const CommandResult connected = game.ReadWorldName(world); !connected.IsOk()) {
        return ExitForFailure(command, connected, game, err);
    }
    // Read after ApplyToGame has had the options, so the name comes from the settings this run
    // uses.
    request.game = game.GetSettings().serverName;
    std::string recordProblem;
    WorldChange change;
    const CommandResult result = game.RunScripts([&](const ScriptRunner& run) {
        return ApplyRemedy(
            run, request,
            [&](const WorldChange& soFar) {
                if (soFar.agents.empty()) {
                    return true;  // nothing to undo yet
                }
                // Stored while the remedy is still under way, so a run that fails later leaves in
                // the record the agents it had reported so far. An empty reason stands for a good
                // write in the checks below.
                const FileResult stored = StoreChange(path, soFar);
                recordProblem = stored.reason;
                return stored.ok;
            },
            change);
    });
    if (!recordProblem.empty()) {
        err << "orvanta-cli " << command << ": the record of changes " << path
            << " couldn't be written: " << recordProblem << '\n';
    }
    // The hint about undo is given only when the record took the change. After a failed write the
    // cause is already on err, so the exit code is set here and ExitForFailure isn't asked.
    if (!result.IsOk()) {
        if (!change.agents.empty() && recordProblem.empty()) {
            err << "Some agents were changed before it stopped; 'orvanta-cli undo' restores them.\n";
        }
        return recordProblem.empty() ? ExitForFailure(command, result, game, err) : kExitEngineError;
    }
    out << RemedyDoneText(change) << '\n';
    // A change without agents was never stored, since the callback passes over it, so undo would
    // have nothing of it to restore.
    if (!change.agents.empty()) {
        out << "'orvanta-cli undo' restores them.\n";
    }
    return kExitOk;
}

}  // namespace

int RunPause(const PauseOptions& options, GameConnection& game, std::ostream& out, std::ostream& err)
{
    RemedyRequest request;
    request.classifier = options.classifier;
    request.kind = WorldChangeKind::Pause;
    return Remedy("pause", options, request, options.recordPath, game, out, err);
}

int RunSlow(const SlowOptions& options, GameConnection& game, std::ostream& out, std::ostream& err)
{
    RemedyRequest request;
    request.classifier = options.classifier;
    request.kind = WorldChangeKind::Slow;
    request.factor = options.factor;
    return Remedy("slow", options, request, options.recordPath, game, out, err);
}

int RunUndo(const UndoOptions& options, GameConnection& game, std::ostream& out, std::ostream& err)
{
    const std::string path = RecordPath(options.recordPath);
    std::optional<std::vector<WorldChange>> changes = LoadRecord("undo", path, err);
    if (!changes) {
        return kExitEngineError;
    }
    if (changes->empty()) {
        out << "No changes to undo.\n";
        return kExitOk;
    }
    ApplyToGame(options, game);
    // Newest first, so a classifier changed twice gets its first values back last.
    const std::size_t count = options.all ? changes->size() : 1;
    for (std::size_t i = 0; i < count; ++i) {
        // With three changes, i = 0, 1, 2 picks the entries 2, 1, 0. ForgetChange is given the
        // path and an id, not this list, so the list keeps its size and the indexes hold through
        // the loop.
        const WorldChange& change = (*changes)[changes->size() - 1 - i];
        UndoOutcome outcome;
        const CommandResult result =
            game.RunScripts([&](const ScriptRunner& run) { return UndoChange(run, change, outcome); });
        // Stopping at the first failure keeps older changes from being undone beneath a newer one.
        // This change stays in the record for another try, while those before it in the loop are
        // already forgotten.
        if (!result.IsOk()) {
            return ExitForFailure("undo", result, game, err);
        }
        out << UndoDoneText(change, outcome) << '\n';
        // Forgotten only after the game has undone it: the other way round, a failed undo would
        // lose the values needed to try again.
        if (const FileResult forgot = ForgetChange(path, change.id); !forgot.ok) {
            err << "orvanta-cli undo: the record of changes " << path << " couldn't be written: " << forgot.reason
                << '\n';
            return kExitEngineError;
        }
    }
    return kExitOk;
}

int RunChanges(const ChangesOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string path = RecordPath(options.recordPath);
    const std::optional<std::vector<WorldChange>> changes = LoadRecord("changes", path, err);
    if (!changes) {
        return kExitEngineError;
    }
    if (changes->empty()) {
        out << "No changes made to any world.\n";
        return kExitOk;
    }
    for (std::size_t i = 0; i < changes->size(); ++i) {
        const WorldChange& change = (*changes)[i];
        // The number is only a place in this listing. Undo takes no number and starts from the
        // last line.
        out << (i + 1) << ". " << change.when << "  " << EngineTextForMessage(change.game) << " / "
            << EngineTextForMessage(change.world) << "  " << DescribeChange(change) << ", " << change.agents.size()
            << (change.agents.size() == 1 ? " agent\n" : " agents\n");
    }
    return kExitOk;
}

}  // namespace Orvanta::Cli
