/*
 * Deletes agents of one classifier from the running world, all of them or a random share. CLI11
 * fills a KillWords, the check turns it into the classifier and optional percentage of
 * KillOptions, and RunKill sends the matching request through a GameConnection. From then on the
 * percentage alone tells the two modes apart: without one, RunKill kills every eligible agent. The
 * check is therefore what keeps a command with neither option from running as --all.
 */
#include "cli/KillCommand.h"

#include "capture/KillOutcomeTexts.h"
#include "cli/ClassifierWords.h"
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace Orvanta::Cli {

namespace {

// The command line's words before they are checked.
struct KillWords {
    bool all = false;
    // Signed as it is parsed; the check converts it to the unsigned percentage.
    std::int32_t percent = 0;
    std::vector<std::string> classifier;
};

}  // namespace

CliCommand AddKillCommand(CLI::App& program, KillOptions& options)
{
    CLI::App& command =
        AddCommandLine(program, "kill", "delete the agents of one classifier from the running world",
                       "Deletes agents of one classifier from the running world: every eligible agent\n"
                       "(--all), or a random P percent of them (--percent, 1 to 100). Creatures\n"
                       "(family 4), the mouse pointer (2 1 1) and wildcards (a 0 anywhere) are refused.\n"
                       "CLASSIFIER is \"FAMILY GENUS SPECIES\", as one argument or three.",
                       "Exit status: 0 when the agents were deleted (the outcome goes to standard\n"
                       "output), 1 when the game answered but didn't confirm the deletion, 2 when no\n"
                       "answer came (the reason goes to standard error), 64 for a bad command line or a\n"
                       "classifier or percentage that is refused.");
    // CLI11 writes into these variables during parsing, after this function has returned, so they
    // can't be locals. The check's copy of the pointer keeps them alive for as long as the
    // callbacks exist.
    auto words = std::make_shared<KillWords>();
    command.add_flag("--all", words->all, "delete every eligible agent of the classifier");
    CLI::Option* percent =
        command.add_option("-p,--percent", words->percent, "delete a random P percent of them")->option_text("P");
    // The bounds are zero and the largest std::int32_t, wider than the 1 to 100 of the help. They
    // suit the cast to unsigned in the check; a percentage the game command refuses comes back to
    // RunKill as Refused.
    RequireNumber(command, "--percent", 0, 2147483647);
    AddConnectionOptions(command, options, false);
    // A word that starts with '-' and a digit is a negative number, not an
    // option: CLI11 takes it as an argument.
    command.add_option("CLASSIFIER", words->classifier);
    return {&command,
            [&options, words, percent] {
                if (std::string refused = ConnectionOptionsError(options); !refused.empty()) {
                    return refused;
                }
                // The count tells whether the option was given, which the value can't: "--percent
                // 0" and no --percent both leave 0 in words.
                if (percent->count() > 0) {
                    options.percentage = static_cast<std::uint32_t>(words->percent);
                }
                // Equal means both or neither. With --all alone it is true against false and
                // passes; with neither it is false against false, and with both true against true,
                // and each of those is refused.
                if (words->all == options.percentage.has_value()) {
                    return std::string("give either --all or --percent P");
                }
                if (!ParseClassifierWords(words->classifier, options.classifier)) {
                    return std::string(kClassifierWordsError);
                }
                return std::string();
            },
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                // Made when the command runs, so parsing and checking create no connection.
                GameConnection game(MakeOptionsConnection(options));
                return RunKill(options, game, out, err);
            }};
}

KillParse ParseKillArguments(const std::vector<std::string>& args)
{
    return ParseOptionsAlone(args, AddKillCommand);
}

int RunKill(const KillOptions& options, GameConnection& game, std::ostream& out, std::ostream& err)
{
    // The settings are read, changed and put back, so those that the options don't cover keep
    // their values.
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    ApplyConnectionOptions(options, settings);
    game.SetSettings(settings);

    // Filled by KillPercentage alone. KillAll reports no count, so the success text below gets
    // none instead of a misleading 0.
    std::int32_t deleted = 0;
    const CommandResult result = options.percentage
                                     ? game.KillPercentage(options.classifier, *options.percentage, deleted)
                                     : game.KillAll(options.classifier);
    const std::string key = options.classifier.ToString();
    if (result.IsOk()) {
        out << KillSuccessText(key, options.percentage ? std::optional<std::int32_t>(deleted) : std::nullopt) << '\n';
        return kExitOk;
    }
    err << KillFailureMessage(key, result.message) << '\n';
    // The message is already on err; the status picks the exit code, and a lost connection adds
    // the advice.
    switch (result.status) {
    case CommandStatus::Refused:
        return kExitUsage;
    case CommandStatus::ConnectionFailed:
        err << '\n' << kConnectionAdvice << '\n';
        // The game may still answer the script later: let it, before the next
        // program talks to it.
        game.SettleOwedReply();
        return kExitNoAnswer;
    default:
        return kExitEngineError;
    }
}

}  // namespace Orvanta::Cli
