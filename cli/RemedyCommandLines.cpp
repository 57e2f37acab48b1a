/*
 * Sets up the command lines of scripts, pause, slow, undo and changes. Each function declares its
 * options, which CLI11 writes into the caller's options struct or into shared storage, and returns
 * a check and a run. The check must pass before the run, because the classifier and the source
 * event are filled in there. The callbacks refer to the options struct, which has to outlive them.
 * Every run except that of changes makes its own GameConnection.
 */
#include "cli/RemedyCommandLines.h"

#include "cli/ClassifierWords.h"
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Orvanta::Cli {

namespace {

// The exit statuses of the commands that change a world, as kill's.
constexpr const char* kChangeExitStatus =
    "Exit status: 0 when it was done (the outcome goes to standard output), 1 when\n"
    "the game answered but it wasn't done or the record of changes couldn't be read\n"
    "or written, 2 when no answer came (the reason goes to standard error), 64 for a\n"
    "bad command line or a classifier or value that is refused.";

constexpr const char* kRecordHelp = "use this record of changes instead of the one beside the settings";

// Shared by pause, slow, undo and changes, so that a change recorded in a file of the user's
// choice can be listed and undone by naming the same file. The path is written straight into the
// options, so recordPath must still exist when the command line is parsed.
void AddRecordOption(CLI::App& command, std::string& recordPath)
{
    command.add_option("--record", recordPath, kRecordHelp)->option_text("FILE");
    RequireText(command, "--record");
}

// The classifier's words, read into classifier when the command is checked.
std::function<std::string()> ClassifierCheck(CLI::App& command, Classifier& classifier)
{
    // Parsing happens after this function has returned, so the words live on the heap and the
    // returned check shares them. The check holds classifier by reference, which the caller has to
    // keep alive.
    auto words = std::make_shared<std::vector<std::string>>();
    // A word that starts with '-' and a digit is a negative number, not an
    // option: CLI11 takes it as an argument.
    command.add_option("CLASSIFIER", *words);
    // An empty text means accepted, as in every check here. Wrong words give the one fixed
    // message, whatever was wrong with them.
    return [words, &classifier] {
        return ParseClassifierWords(*words, classifier) ? std::string() : std::string(kClassifierWordsError);
    };
}

// The connection options' check, then the classifier's.
std::function<std::string()> ConnectionAndClassifierCheck(CLI::App& command, const ConnectionOptions& options,
                                                          Classifier& classifier)
{
    // Called at once and not inside the lambda: it also declares the CLASSIFIER argument, which
    // must be there before the command line is parsed.
    auto classifierCheck = ClassifierCheck(command, classifier);
    return [&options, classifierCheck] {
        std::string refused = ConnectionOptionsError(options);
        // One refusal is reported at a time. When the connection options are refused, the
        // classifier's words aren't read and classifier keeps its earlier value.
        return refused.empty() ? classifierCheck() : refused;
    };
}

}  // namespace

// Shows one classifier's scripts, or a single script's source with --source. The check has a step
// of its own between the connection options and the classifier, so it calls ClassifierCheck
// directly instead of using the combined check.
CliCommand AddScriptsCommand(CLI::App& program, ScriptsOptions& options)
{
    CLI::App& command =
        AddCommandLine(program, "scripts", "show one classifier's scripts, timer rates and paused agents",
                       "Shows what the agents of one classifier run: the event scripts installed for\n"
                       "it (numbers with their usual names), the timer rates of its agents as a\n"
                       "distribution, how many of them are paused, and the timer script's source.\n"
                       "With --source E only the source of event script E is printed.\n"
                       "CLASSIFIER is \"FAMILY GENUS SPECIES\", as one argument or three.",
                       "Exit status: 0 when it was shown, 1 when the game answered but the scripts\n"
                       "couldn't be read (or there is no script E), 2 when no answer came (the reason\n"
                       "goes to standard error), 64 for a bad command line or a classifier that is\n"
                       "refused.");
    // CLI11 fills a plain number here, and the check passes it on only when the option was given.
    // It is shared because parsing comes after this function's return.
    auto source = std::make_shared<std::int32_t>(0);
    CLI::Option* sourceOption =
        command.add_option("--source", *source, "print the source of event script E alone")->option_text("E");
    // Zero is allowed, so the number can't double as a sign that --source is absent. The upper
    // bound is the largest value that fits the std::int32_t.
    RequireNumber(command, "--source", 0, 2147483647);
    AddConnectionOptions(command, options, true);
    auto classifier = ClassifierCheck(command, options.classifier);
    return {&command,
            [&options, classifier, source, sourceOption] {
                if (std::string refused = ConnectionOptionsError(options); !refused.empty()) {
                    return refused;
                }
                // Without --source, sourceEvent is left alone. "--source 0" has a count of 1 and
                // sets it to 0, though *source is 0 in both cases.
                if (sourceOption->count() > 0) {
                    options.sourceEvent = *source;
                }
                return classifier();
            },
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                // The connection lives for this one run and is gone when the callback returns,
                // after RunScripts has finished with it.
                GameConnection game(MakeOptionsConnection(options));
                return RunScripts(options, game, out, err);
            }};
}

// Everything pause needs besides the shared options is the classifier, so the combined check is
// enough. The record option matters for later: a pause kept in another file is found by undo only
// when undo is given that file too.
CliCommand AddPauseCommand(CLI::App& program, PauseOptions& options)
{
    CLI::App& command = AddCommandLine(program, "pause", "pause one classifier's agents until undone",
                                       "Pauses the agents of one classifier in the running world, so they stop\n"
                                       "running their scripts, and keeps the change in the record of changes beside\n"
                                       "the settings: \"orvanta-cli undo\" resumes them.\n"
                                       "CLASSIFIER is \"FAMILY GENUS SPECIES\", as one argument or three.",
                                       kChangeExitStatus);
    AddRecordOption(command, options.recordPath);
    AddConnectionOptions(command, options, true);
    return {&command, ConnectionAndClassifierCheck(command, options, options.classifier),
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                GameConnection game(MakeOptionsConnection(options));
                return RunPause(options, game, out, err);
            }};
}

// Works like pause, with a factor added. As the help describes it, a timer rate of 10 with K = 3
// becomes 30, so the timer script runs a third as often.
CliCommand AddSlowCommand(CLI::App& program, SlowOptions& options)
{
    CLI::App& command = AddCommandLine(program, "slow", "run one classifier's timers K times less often until undone",
                                       "Makes the agents of one classifier run their timer script K times less often\n"
                                       "(their timer rate multiplied by K), and keeps each agent's old rate in the\n"
                                       "record of changes beside the settings: \"orvanta-cli undo\" restores them.\n"
                                       "CLASSIFIER is \"FAMILY GENUS SPECIES\", as one argument or three.",
                                       kChangeExitStatus);
    // Bound straight to the options without a count check: when -k isn't given, the factor keeps
    // the value SlowOptions starts with. The default named in the help has to agree with that
    // value.
    command.add_option("-k,--factor", options.factor, "run the timer K times less often (1 to 1000000; default 2)")
        ->option_text("K");
    // The same limits stand in the option's help text, so the two must be changed together.
    RequireNumber(command, "--factor", 1, 1000000);
    AddRecordOption(command, options.recordPath);
    AddConnectionOptions(command, options, true);
    return {&command, ConnectionAndClassifierCheck(command, options, options.classifier),
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                GameConnection game(MakeOptionsConnection(options));
                return RunSlow(options, game, out, err);
            }};
}

// Takes no classifier, because the record says which agents were changed. It still needs the
// connection options, as resuming agents and restoring rates happens in the running game.
CliCommand AddUndoCommand(CLI::App& program, UndoOptions& options)
{
    CLI::App& command = AddCommandLine(program, "undo", "undo the last pause or slow, or every one with --all",
                                       "Undoes the newest change in the record of changes beside the settings:\n"
                                       "resumes the agents it paused or restores the timer rates it slowed, agent by\n"
                                       "agent. With --all every change is undone, newest first.",
                                       kChangeExitStatus);
    // Without this flag one change is undone, the newest. Newest first matters with several: if an
    // agent was slowed twice, from 10 to 20 and then to 40, undoing in that order gives 20 and
    // then 10.
    command.add_flag("--all", options.all, "undo every change, newest first");
    AddRecordOption(command, options.recordPath);
    AddConnectionOptions(command, options, true);
    return {&command, [&options] { return ConnectionOptionsError(options); },
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                GameConnection game(MakeOptionsConnection(options));
                return RunUndo(options, game, out, err);
            }};
}

// Works from the record alone: it declares no connection options and makes no GameConnection, so
// it can be used while the game isn't running.
CliCommand AddChangesCommand(CLI::App& program, ChangesOptions& options)
{
    CLI::App& command = AddCommandLine(program, "changes", "list the changes that can be undone",
                                       "Lists the record of changes beside the settings that can be undone, oldest\n"
                                       "first: each change's number, time, game, world, what it was and how many\n"
                                       "agents it changed. Nothing is sent to the game.",
                                       "Exit status: 0 when it was listed, 1 when the record couldn't be read, 64\n"
                                       "for a bad command line.");
    AddRecordOption(command, options.recordPath);
    // The check has nothing to refuse here, as the record path is the sole option. A record that
    // can't be read shows up in the run, as exit status 1.
    return {&command, [] { return std::string(); },
            [&options](std::istream&, std::ostream& out, std::ostream& err) { return RunChanges(options, out, err); }};
}

}  // namespace Orvanta::Cli
