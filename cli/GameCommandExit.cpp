#include "cli/GameCommandExit.h"

#include "cli/CliCommand.h"

namespace Orvanta::Cli {

void ApplyToGame(const ConnectionOptions& options, GameConnection& game)
{
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    ApplyConnectionOptions(options, settings);
    game.SetSettings(settings);
}

int ExitForFailure(const char* command, const CommandResult& result, GameConnection& game, std::ostream& err)
{
    err << "orvanta-cli " << command << ": " << result.message << '\n';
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
