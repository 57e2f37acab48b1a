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
    bool scriptFromStdin = false;  // SCRIPT given as "-"
    bool raw = false;              // print the reply exactly, without a final line feed
    bool help = false;
};

struct ExecParse {
    std::optional<ExecOptions> options;  // empty on error
    std::string error;
};

ExecParse ParseExecArguments(const std::vector<std::string>& args);

void PrintExecUsage(std::ostream& out);

// Runs the command: 0 for result code 0, 1 for an engine error (reply
// printed), 2 when no answer came (lastError on err) or the reply could not be
// written to out, 64 for a bad command line.
int RunExecCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Orvanta::Cli
