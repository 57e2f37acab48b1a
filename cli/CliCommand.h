#pragma once

// One subcommand of orvanta-cli. Each command adds its own options to the
// program's command line and is run with the given streams, so tests can run
// it in-process.

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace Orvanta::Cli {

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitEngineError = 1;  // the engine answered with a non-zero result code
inline constexpr int kExitNoAnswer = 2;     // no answer came; the reason is on standard error
inline constexpr int kExitUsage = 64;       // the command line was not understood

struct CliCommand {
    CLI::App* commandLine = nullptr;  // the command's subcommand of the program's parser
    // After parsing: what CLI11 can't check (a choice between two options, a
    // classifier's words), as the text of a usage error; empty when fine.
    std::function<std::string()> check;
    std::function<int(std::istream& in, std::ostream& out, std::ostream& err)> run;
};

// A command's options read from its words alone (tests, and the commands'
// own checks); empty options with the reason when they weren't understood.
template <typename Options>
struct CommandParse {
    std::optional<Options> options;
    std::string error;
};

}  // namespace Orvanta::Cli
