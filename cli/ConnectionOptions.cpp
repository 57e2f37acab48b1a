#include "cli/ConnectionOptions.h"

#include "cli/ArgumentText.h"
#include "cli/OptionValues.h"

namespace Orvanta::Cli {

ConnectionOptionParse ParseConnectionOption(const std::vector<std::string>& args, std::size_t& i,
                                            ConnectionOptions& options, std::string& error)
{
    const std::string& arg = args[i];
    const auto value = [&](std::string& target) { return TakeOptionValue(args, i, target); };
    if (arg == "-g" || arg == "--game") {
        if (!value(options.game)) {
            error = "option " + arg + " needs a game name";
            return ConnectionOptionParse::Failed;
        }
    } else if (arg == "--auto-detect") {
        options.autoDetect = true;
    } else if (arg == "--no-auto-detect") {
        options.autoDetect = false;
    } else if (arg == "-t" || arg == "--timeout") {
        std::string text;
        if (!value(text) || !ParseInt(text, options.timeoutMs)) {
            error = "option " + arg + " needs a number of milliseconds";
            return ConnectionOptionParse::Failed;
        }
    } else if (arg == "--execute-line") {
        options.executeLine = true;
    } else if (arg == "--no-execute-line") {
        options.executeLine = false;
    } else {
        return ConnectionOptionParse::NotConnectionOption;
    }
    return ConnectionOptionParse::Taken;
}

void ApplyConnectionOptions(const ConnectionOptions& options, RoveraviDirezudada::ConnectionSettings& settings)
{
    settings.serverName = EngineBytesFromArgument(options.game);
    settings.autoDetectGame = options.autoDetect;
    settings.timeoutMs = options.timeoutMs;
    settings.sendExecutePrefix = options.executeLine;
}

}  // namespace Orvanta::Cli
