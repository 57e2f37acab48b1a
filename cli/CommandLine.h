#pragma once

// The command line of orvanta-cli, read with CLI11: the program is one parser
// whose subcommands are the commands, each adding its own options. The help
// texts are CLI11's, laid out as a usage line, the description, the options
// and the exit statuses.

#include "cli/CliCommand.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace Orvanta::Cli {

// The program's parser without commands: its help and verbose flags and
// layout. Every command takes the verbose flag too.
void SetUpProgramCommandLine(CLI::App& program);

// A command of the program: name, the line the program's help shows for it,
// the description its own help shows, and its exit statuses (the help's last
// lines).
CLI::App& AddCommandLine(CLI::App& program, const char* name, const char* summary, const char* description,
                         const char* exitStatus);

// A text option may not be empty ("--output ''").
void RequireText(CLI::App& command, const char* name);

// A number option takes a decimal number from low to high and nothing else
// ("010" is ten, "0x10" and "1e3" are refused).
void RequireNumber(CLI::App& command, const char* name, long long low, long long high);

struct CommandLineParse {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Error;
    CLI::App* command = nullptr;  // the command named, if any
    std::string error;            // for Error
};

// Reads the words after the program's name.
CommandLineParse ParseCommandLine(CLI::App& program, const std::vector<std::string>& args);

// True when --verbose was given before the command's name or after it.
bool VerboseRequested(const CLI::App& program, const CLI::App* command);

// The help text of the command, or of the program when command is null.
std::string HelpText(const CLI::App& program, const CLI::App* command);

// What a command line that wasn't understood gets: the reason and a pointer to
// the help on err. Returns kExitUsage.
int UsageError(const CLI::App& program, const CLI::App* command, const std::string& error, std::ostream& err);

// One command's words parsed on their own (as "orvanta-cli NAME args..."):
// empty when they were understood, the reason otherwise; help is set when
// they ask for the help text.
std::string ParseCommandAlone(const std::vector<std::string>& args, const std::function<CliCommand(CLI::App&)>& add,
                              bool& help);

// The Parse...Arguments of a command: its options from the words alone.
template <typename Options>
CommandParse<Options> ParseOptionsAlone(const std::vector<std::string>& args, CliCommand (*add)(CLI::App&, Options&))
{
    Options options;
    bool help = false;
    std::string error = ParseCommandAlone(
        args, [&](CLI::App& program) { return add(program, options); }, help);
    if (!error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    options.help = help;
    return {std::move(options), {}};
}

}  // namespace Orvanta::Cli
