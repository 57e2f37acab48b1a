#include "cli/ExecCommand.h"

#include "capture/EngineText.h"
#include "cli/ArgumentText.h"
#include "connection/SharedMemoryConnection.h"

namespace Orvanta::Cli {

namespace {

ExecParse Fail(std::string message)
{
    return {std::nullopt, std::move(message)};
}

}  // namespace

void PrintExecUsage(std::ostream& out)
{
    out << "Usage: orvanta-cli exec [options] SCRIPT\n"
           "\n"
           "Sends one CAOS script to the running game and prints the engine's reply.\n"
           "SCRIPT \"-\" reads the script from standard input.\n"
           "\n"
           "Options:\n"
           "  -g, --game NAME        game to try first (default \"Docking Station\")\n"
           "      --auto-detect      also try every known game (default)\n"
           "      --no-auto-detect   try only the game given with --game\n"
           "  -t, --timeout MS       milliseconds to wait for the engine, and again for\n"
           "                         its reply (default 5000; 0 or less means 5000)\n"
           "      --execute-line     send the \"execute\" line in front of the script (default)\n"
           "      --no-execute-line  send the script alone\n"
           "      --raw              print the reply exactly, without adding a final line feed\n"
           "  -h, --help             show this text\n"
           "\n"
           "Exit status: 0 when the engine ran the script, 1 when it reported an error\n"
           "(its message is printed), 2 when no answer came or the reply could not be\n"
           "printed (the reason goes to standard error), 64 for a bad command line.\n";
}

ExecParse ParseExecArguments(const std::vector<std::string>& args)
{
    ExecOptions options;
    bool haveScript = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!optionsEnded) {
            std::string connectionError;
            const ConnectionOptionParse connection = ParseConnectionOption(args, i, options, connectionError);
            if (connection == ConnectionOptionParse::Failed) {
                return Fail(connectionError);
            }
            if (connection == ConnectionOptionParse::Taken) {
                continue;
            }
        }
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            options.help = true;
        } else if (!optionsEnded && arg == "--raw") {
            options.raw = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option " + arg);
        } else if (haveScript) {
            return Fail("more than one script given (quote the script as one argument)");
        } else {
            haveScript = true;
            options.scriptFromStdin = arg == "-" && !optionsEnded;
            if (!options.scriptFromStdin) {
                options.script = arg;
            }
        }
    }
    if (!haveScript && !options.help) {
        return Fail("no script given");
    }
    return {options, {}};
}

int RunExecCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    const ExecParse parsed = ParseExecArguments(args);
    if (const std::optional<int> exit = ExitBeforeRunning("exec", parsed, PrintExecUsage, out, err)) {
        return *exit;
    }
    const ExecOptions& options = *parsed.options;
    std::string script = EngineBytesFromArgument(options.script);
    if (options.scriptFromStdin) {
        script.clear();
        char chunk[4096];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            script.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
    }

    RoveraviDirezudada::SharedMemoryConnection connection;
    RoveraviDirezudada::ConnectionSettings settings = connection.GetSettings();
    ApplyConnectionOptions(options, settings);
    connection.SetSettings(settings);

    std::string reply;
    std::int32_t resultCode = 0;
    if (!connection.Execute(script, reply, resultCode)) {
        err << EngineTextForMessage(connection.GetStatus().lastError) << "\n\n" << kConnectionAdvice << "\n";
        // The game may still answer the script later: let it, before the next
        // program talks to it.
        connection.SettleOwedReply();
        return kExitNoAnswer;
    }
    out << reply;
    if (!options.raw && !reply.empty() && reply.back() != '\n') {
        out << '\n';
    }
    out.flush();
    if (!out) {
        err << "Couldn't write the reply to standard output.\n";
        return kExitNoAnswer;
    }
    return resultCode == 0 ? kExitOk : kExitEngineError;
}

}  // namespace Orvanta::Cli
