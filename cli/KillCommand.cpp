#include "cli/KillCommand.h"

#include "capture/KillOutcomeTexts.h"
#include "cli/OptionValues.h"

#include <sstream>

namespace Orvanta::Cli {

namespace {

KillParse Fail(std::string message)
{
    return {std::nullopt, std::move(message)};
}

// "F G S" (one word or three) as a classifier: exactly three whole numbers.
bool ParseClassifier(const std::vector<std::string>& words, Classifier& classifier)
{
    std::vector<std::string> numbers;
    for (const std::string& word : words) {
        std::istringstream split(word);
        std::string number;
        while (split >> number) {
            numbers.push_back(number);
        }
    }
    return numbers.size() == 3 && ParseInt(numbers[0], classifier.family) && ParseInt(numbers[1], classifier.genus) &&
           ParseInt(numbers[2], classifier.species);
}

// A word that starts with '-' and a digit is a negative number, not an option.
bool IsOptionWord(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

}  // namespace

void PrintKillUsage(std::ostream& out)
{
    out << "Usage: orvanta-cli kill [options] --all \"FAMILY GENUS SPECIES\"\n"
           "       orvanta-cli kill [options] --percent P \"FAMILY GENUS SPECIES\"\n"
           "\n"
           "Deletes agents of one classifier from the running world: every eligible agent\n"
           "(--all), or a random P percent of them (--percent, 1 to 100). Creatures\n"
           "(family 4), the mouse pointer (2 1 1) and wildcards (a 0 anywhere) are refused.\n"
           "\n"
           "Options:\n"
           "      --all              delete every eligible agent of the classifier\n"
           "  -p, --percent P        delete a random P percent of them\n"
           "  -g, --game NAME        game to try first (default \"Docking Station\")\n"
           "      --auto-detect      also try every known game (default)\n"
           "      --no-auto-detect   try only the game given with --game\n"
           "  -t, --timeout MS       milliseconds to wait for the engine, and again for\n"
           "                         its reply (default 5000; 0 or less means 5000)\n"
           "      --execute-line     send the \"execute\" line in front of the script (default)\n"
           "      --no-execute-line  send the script alone\n"
           "  -h, --help             show this text\n"
           "\n"
           "Exit status: 0 when the agents were deleted (the outcome goes to standard\n"
           "output), 1 when the game answered but didn't confirm the deletion, 2 when no\n"
           "answer came (the reason goes to standard error), 64 for a bad command line or a\n"
           "classifier or percentage that is refused.\n";
}

KillParse ParseKillArguments(const std::vector<std::string>& args)
{
    KillOptions options;
    bool all = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string connectionError;
        const ConnectionOptionParse connection = ParseConnectionOption(args, i, options, connectionError);
        if (connection == ConnectionOptionParse::Failed) {
            return Fail(connectionError);
        }
        if (connection == ConnectionOptionParse::Taken) {
            continue;
        }
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "-p" || arg == "--percent") {
            std::string text;
            std::int32_t value = 0;
            if (!TakeOptionValue(args, i, text) || !ParseInt(text, value) || value < 0) {
                return Fail("option " + arg + " needs a percentage from 1 to 100");
            }
            options.percentage = static_cast<std::uint32_t>(value);
        } else if (IsOptionWord(arg)) {
            return Fail("unknown option " + arg);
        } else {
            words.push_back(arg);
        }
    }
    if (options.help) {
        return {options, {}};
    }
    if (all == options.percentage.has_value()) {
        return Fail("give either --all or --percent P");
    }
    if (!ParseClassifier(words, options.classifier)) {
        return Fail("give the classifier as three numbers, \"FAMILY GENUS SPECIES\"");
    }
    return {options, {}};
}

int RunKill(const KillOptions& options, GameConnection& game, std::ostream& out, std::ostream& err)
{
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    ApplyConnectionOptions(options, settings);
    game.SetSettings(settings);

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

int RunKillCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err)
{
    const KillParse parsed = ParseKillArguments(args);
    if (const std::optional<int> exit = ExitBeforeRunning("kill", parsed, PrintKillUsage, out, err)) {
        return *exit;
    }
    GameConnection game;
    return RunKill(*parsed.options, game, out, err);
}

}  // namespace Orvanta::Cli
