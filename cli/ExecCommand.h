#pragma once

// orvanta-cli exec: sends one CAOS script to the running engine and prints
// the reply.

#include "cli/CliCommand.h"
#include "cli/ConnectionOptions.h"

#include <cstdint>
#include <optional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

struct ExecOptions : ConnectionOptions {
    std::string script;
    bool scriptFromStdin = false;    // SCRIPT given as "-"
    bool raw = false;                // print the reply exactly, without a final line feed
    std::vector<std::string> words;  // the arguments after the options; one script
    bool help = false;
};

using ExecParse = CommandParse<ExecOptions>;

ExecParse ParseExecArguments(const std::vector<std::string>& args);

// Adds the command to the program's command line, its options stored in
// options. Its run sends the script: 0 for result code 0, 1 for an engine
// error (reply printed), 2 when no answer came (lastError on err) or the
// reply could not be written to out.
CliCommand AddExecCommand(CLI::App& program, ExecOptions& options);

int RunExec(const ExecOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Orvanta::Cli
