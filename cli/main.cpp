// orvanta-cli: command-line access to a running game.

#include "cli/ArgumentText.h"
#include "cli/CaptureCommand.h"
#include "cli/CliCommand.h"
#include "cli/CommandLine.h"
#include "cli/CompareCommand.h"
#include "cli/ExecCommand.h"
#include "cli/KillCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace Orvanta::Cli;

// Every command's options, filled by the one parse of the command line.
struct ProgramOptions {
    ExecOptions exec;
    CaptureOptions capture;
    KillOptions kill;
    CompareOptions compare;
};

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Replies and scripts are bytes: no line-ending translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    CLI::App program;
    SetUpProgramCommandLine(program);
    ProgramOptions options;
    // The order of the program's help.
    const CliCommand commands[] = {
        AddExecCommand(program, options.exec),
        AddCaptureCommand(program, options.capture),
        AddKillCommand(program, options.kill),
        AddCompareCommand(program, options.compare),
    };
    CLI::App& help =
        AddCommandLine(program, "help", "describe one command", "Describes one command.", "Exit status: 0.");
    std::string topic;
    help.add_option("COMMAND", topic, "the command to describe");

    // UTF-8 words; on Windows taken from the UTF-16 command line.
    const CommandLineParse parsed = ParseCommandLine(program, ProgramArguments(argc, argv));
    switch (parsed.outcome) {
    case CommandLineParse::Outcome::Help:
        std::cout << HelpText(program, parsed.command);
        return kExitOk;
    case CommandLineParse::Outcome::Error:
        return UsageError(program, parsed.command, parsed.error, std::cerr);
    case CommandLineParse::Outcome::Run:
        break;
    }
    if (parsed.command == &help) {
        const CLI::App* described = nullptr;
        for (const CliCommand& command : commands) {
            if (command.commandLine->get_name() == topic) {
                described = command.commandLine;
            }
        }
        std::cout << HelpText(program, described);
        return kExitOk;
    }
    for (const CliCommand& command : commands) {
        if (command.commandLine == parsed.command) {
            const std::string refused = command.check();
            if (!refused.empty()) {
                return UsageError(program, parsed.command, refused, std::cerr);
            }
            return command.run(std::cin, std::cout, std::cerr);
        }
    }
    return UsageError(program, nullptr, "no command given", std::cerr);
}
