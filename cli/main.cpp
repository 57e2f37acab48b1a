// orvanta-cli: command-line access to a running game.

#include "cli/ArgumentText.h"
#include "cli/CaptureCommand.h"
#include "cli/CliCommand.h"
#include "cli/CompareCommand.h"
#include "cli/ExecCommand.h"
#include "cli/KillCommand.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using Orvanta::Cli::CliCommand;

// The subcommands, in the order the usage text lists them. A new command adds
// its header above and one line here.
const CliCommand kCommands[] = {
    {"exec", "send one CAOS script and print the reply", Orvanta::Cli::RunExecCommand, Orvanta::Cli::PrintExecUsage},
    {"capture", "record one profile and write it as a CSV report", Orvanta::Cli::RunCaptureCommand,
     Orvanta::Cli::PrintCaptureUsage},
    {"kill", "delete the agents of one classifier from the running world", Orvanta::Cli::RunKillCommand,
     Orvanta::Cli::PrintKillUsage},
    {"compare", "compare two CSV reports, largest changes first", Orvanta::Cli::RunCompareCommand,
     Orvanta::Cli::PrintCompareUsage},
};

void PrintUsage(std::ostream& out)
{
    out << "Usage: orvanta-cli COMMAND [options]\n"
           "\n"
           "Commands:\n";
    for (const CliCommand& command : kCommands) {
        std::string name = command.name;
        name.resize(10, ' ');
        out << "  " << name << command.summary << "\n";
    }
    out << "\n"
           "'orvanta-cli COMMAND --help' describes one command.\n";
}

const CliCommand* FindCommand(const std::string& name)
{
    for (const CliCommand& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Replies and scripts are bytes: no line-ending translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    // UTF-8 words; on Windows taken from the UTF-16 command line.
    std::vector<std::string> args = Orvanta::Cli::ProgramArguments(argc, argv);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return Orvanta::Cli::kExitUsage;
    }
    const std::string& first = args.front();
    if (first == "-h" || first == "--help") {
        PrintUsage(std::cout);
        return Orvanta::Cli::kExitOk;
    }
    if (first == "help") {
        if (args.size() > 1) {
            if (const CliCommand* command = FindCommand(args[1])) {
                command->usage(std::cout);
                return Orvanta::Cli::kExitOk;
            }
        }
        PrintUsage(std::cout);
        return Orvanta::Cli::kExitOk;
    }
    const CliCommand* command = FindCommand(first);
    if (command == nullptr) {
        std::cerr << "orvanta-cli: unknown command '" << first << "'\n\n";
        PrintUsage(std::cerr);
        return Orvanta::Cli::kExitUsage;
    }
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()), std::cin, std::cout, std::cerr);
}
