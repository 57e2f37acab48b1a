/*
 * Asks the running game what a classifier runs and prints it as text. With a source event set, it
 * checks the number, reads that one script and prints nothing but its source. Otherwise it reads
 * everything into one structure first and prints only when that has worked, so a failed read
 * leaves no half listing.
 */
#include "cli/ScriptsCommand.h"

#include "capture/ClassifierScripts.h"
#include "capture/EngineText.h"
#include "capture/EventNames.h"
#include "cli/CliCommand.h"
#include "cli/GameCommandExit.h"

namespace Orvanta::Cli {

namespace {

// Adds a line break only where the text lacks one, so what follows starts on its own line; an
// empty source prints nothing at all.
void PrintSource(const std::string& source, std::ostream& out)
{
    std::string text = EngineTextForMessage(source);
    out << text;
    if (!text.empty() && text.back() != '\n') {
        out << '\n';
    }
}

}  // namespace

int RunScripts(const ScriptsOptions& options, GameConnection& game, std::ostream& out, std::ostream& err)
{
    ApplyToGame(options, game);
    if (options.sourceEvent) {
        // Checked before any script is run, and refused with the usage code rather than as a
        // failed read.
        if (*options.sourceEvent < 0 || *options.sourceEvent >= kEventCount) {
            err << "orvanta-cli scripts: event numbers run from 0 to 255.\n";
            return kExitUsage;
        }
        std::optional<ScriptSource> source;
        const CommandResult result = game.RunScripts([&](const ScriptRunner& run) {
            return ReadScriptSource(run, options.classifier, *options.sourceEvent, source);
        });
        if (!result.IsOk()) {
            return ExitForFailure("scripts", result, game, err);
        }
        // The read worked but found no script, which is told apart from a failed command; out
        // stays empty, so no message can pass for source.
        if (!source) {
            err << "orvanta-cli scripts: no script for event " << *options.sourceEvent << " runs for "
                << options.classifier.ToString() << ".\n";
            return kExitEngineError;
        }
        PrintSource(source->text, out);
        return kExitOk;
    }
    ClassifierScripts scripts;
    const CommandResult result = game.RunScripts(
        [&](const ScriptRunner& run) { return ReadClassifierScripts(run, options.classifier, scripts); });
    if (!result.IsOk()) {
        return ExitForFailure("scripts", result, game, err);
    }
    out << "Classifier " << scripts.classifier.ToString() << "\n\nEvent scripts: " << scripts.events.size() << '\n';
    for (const std::int32_t event : scripts.events) {
        const std::string_view name = EventScriptName(event);
        out << "  " << event;
        if (!name.empty()) {
            // Pads so that the names line up: event 5 gets three blanks, 42 gets two and 200 one,
            // each making four columns.
            out << std::string(event < 10 ? 3 : event < 100 ? 2 : 1, ' ') << name;
        }
        out << '\n';
    }
    out << "\nAgents: " << scripts.agentCount << ", paused: " << scripts.pausedCount << "\nTimer rates (ticks):\n";
    for (const TimerRateCount& rate : scripts.timerRates) {
        out << "  " << (rate.rate == 0 ? std::string("no timer") : std::to_string(rate.rate)) << ": " << rate.agents
            << (rate.agents == 1 ? " agent\n" : " agents\n");
    }
    for (const std::string& callout : ClassifierCallouts(scripts, nullptr)) {
        out << '\n' << callout << '\n';
    }
    if (scripts.timerScript) {
        out << "\nTimer script";
        if (!(scripts.timerScript->installedFor == scripts.classifier)) {
            out << " (installed for " << scripts.timerScript->installedFor.ToString() << ")";
        }
        out << ":\n";
        PrintSource(scripts.timerScript->text, out);
    }
    return kExitOk;
}

}  // namespace Orvanta::Cli
