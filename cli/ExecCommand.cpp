/*
 * Puts the exec command on the command line and carries it out: one script goes to the engine, and
 * its reply goes to out. CLI11 stores the words in options, the check turns them into a script or
 * a refusal, and RunExec makes the connection and does the exchange. The check has to pass before
 * the run, because it is what sets script and scriptFromStdin. The returned callbacks hold
 * references to options and the command, so both must outlive them.
 */
#include "cli/ExecCommand.h"

#include "capture/EngineText.h"
#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

namespace Orvanta::Cli {

CliCommand AddExecCommand(CLI::App& program, ExecOptions& options)
{
    CLI::App& command = AddCommandLine(program, "exec", "send one CAOS script and print the reply",
                                       "Sends one CAOS script to the running game and prints the engine's reply, its\n"
                                       "control characters shown as escapes (\"\\x1B\").\n"
                                       "SCRIPT \"-\" reads the script from standard input.",
                                       "Exit status: 0 when the engine ran the script, 1 when it reported an error\n"
                                       "(its message is printed), 2 when no answer came or the reply could not be\n"
                                       "printed (the reason goes to standard error), 64 for a bad command line.");
    AddConnectionOptions(command, options, false);
    command.add_flag("--raw", options.raw,
                     "print the reply's bytes exactly (control characters too),\nwithout adding a final line feed");
    command.add_option("SCRIPT", options.words, "the script, as one argument");
    return {
        &command,
        [&options, &command] {
            if (std::string refused = ConnectionOptionsError(options); !refused.empty()) {
                return refused;
            }
            if (options.words.empty()) {
                return std::string("no script given");
            }
            // An unquoted script arrives as several words. It is refused rather than joined, since
            // the shell has already dropped the exact spacing between them.
            if (options.words.size() > 1) {
                return std::string("more than one script given (quote the script as one argument)");
            }
            options.script = options.words.front();
            // After "--" (kept among the remaining words only while the
            // script was still to come), "-" is a script of its own.
            const std::vector<std::string> rest = command.remaining();
            // The words are the same in both cases, so the "--" decides: "exec -" reads standard
            // input, while "exec -- -" sends the single character "-".
            options.scriptFromStdin = options.script == "-" && std::find(rest.begin(), rest.end(), "--") == rest.end();
            if (options.scriptFromStdin) {
                options.script.clear();
            }
            return std::string();
        },
        [&options](std::istream& in, std::ostream& out, std::ostream& err) { return RunExec(options, in, out, err); }};
}

ExecParse ParseExecArguments(const std::vector<std::string>& args)
{
    return ParseOptionsAlone(args, AddExecCommand);
}

// Returns 2 both when no answer came and when the reply couldn't be written; an engine error is 1,
// and its reply is still printed.
int RunExec(const ExecOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    // Only the argument goes through this conversion; bytes from standard input are sent as they
    // were read.
    std::string script = EngineBytesFromArgument(options.script);
    if (options.scriptFromStdin) {
        script.clear();
        char chunk[4096];
        // The last read usually fails for want of a full chunk but still delivers bytes, which
        // gcount tells. For 5000 bytes the reads give 4096, then 904 with a failure, then 0, which
        // ends the loop.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            script.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
    }

    const std::unique_ptr<RoveraviDirezudada::IConnection> made = MakeOptionsConnection(options);
    RoveraviDirezudada::IConnection& connection = *made;

    std::string reply;
    std::int32_t resultCode = 0;
    if (!connection.Execute(script, reply, resultCode)) {
        err << EngineTextForMessage(connection.GetStatus().lastError) << "\n\n" << kConnectionAdvice << "\n";
        // The game may still answer the script later: let it, before the next
        // program talks to it.
        connection.SettleOwedReply();
        return kExitNoAnswer;
    }
    if (options.raw) {
        out << reply;
    } else {
        // Text from the game: its control characters are shown, not sent to
        // the terminal.
        const std::string shown = EngineTextForMessage(reply);
        out << shown;
        // An empty reply prints nothing at all, not even a line feed.
        if (!shown.empty() && shown.back() != '\n') {
            out << '\n';
        }
    }
    // Buffered output may fail only when it is flushed, so the stream is tested after this. A
    // failed write then outranks the engine's result code.
    out.flush();
    if (!out) {
        err << "Couldn't write the reply to standard output.\n";
        return kExitNoAnswer;
    }
    return resultCode == 0 ? kExitOk : kExitEngineError;
}

}  // namespace Orvanta::Cli
