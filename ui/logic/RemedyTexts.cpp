/*
 * Puts changes to the world, their undoing and the scripts dialog's findings into words. Agents
 * gives counts their singular or plural, and WithMessage appends the command's message to the
 * error texts. The undo note, menu label and failure text all take their wording from
 * DescribeChange, so they name a change alike.
 */
#include "ui/logic/RemedyTexts.h"

#include "capture/EngineText.h"
#include "capture/EventNames.h"

namespace Orvanta {

namespace {

std::string Agents(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " agent" : " agents");
}

std::string WithMessage(std::string text, const std::string& message)
{
    if (!message.empty()) {
        text += "\n\n" + message;
    }
    return text;
}

}  // namespace

std::string ChangeNote(const WorldChange& change)
{
    const std::string key = change.classifier.ToString();
    const std::string agents = " (" + Agents(change.agents.size()) + ")";
    // Any kind other than Pause is worded as a slowing, here and in RemedyFailureMessage, so a
    // further kind would need its own branch in both.
    if (change.kind == WorldChangeKind::Pause) {
        return "paused " + key + agents;
    }
    return "slowed " + key + " by " + std::to_string(change.factor) + agents;
}

std::string KillNote(const std::string& key, std::optional<std::uint32_t> percentage, std::int32_t deleted)
{
    // A negative count is shown as 0 agents; cast directly, -1 would become a huge unsigned
    // number.
    const std::string agents = " (" + Agents(deleted < 0 ? 0 : static_cast<std::uint64_t>(deleted)) + ")";
    if (percentage) {
        return "killed " + std::to_string(*percentage) + "% of " + key + agents;
    }
    return "killed " + key + agents;
}

std::string UndoNote(const WorldChange& change, std::uint32_t restored)
{
    std::string what = DescribeChange(change);
    // Lowers the first letter so that "Pause 2 13 7" reads on after "undid". Only A to Z is
    // touched, so the bytes of a UTF-8 character are left whole.
    if (!what.empty() && what[0] >= 'A' && what[0] <= 'Z') {
        what[0] = static_cast<char>(what[0] - 'A' + 'a');
    }
    return "undid " + what + " (" + Agents(restored) + ")";
}

std::string TakenBeforeText(const std::vector<std::string>& notes)
{
    if (notes.empty()) {
        return {};
    }
    std::string text = "Taken before: ";
    for (std::size_t i = 0; i < notes.size(); ++i) {
        text += (i == 0 ? "" : "; ") + notes[i];
    }
    return text;
}

std::string UndoMenuLabel(const WorldChange* last)
{
    if (last == nullptr) {
        return "&Undo";
    }
    std::string label = "&Undo ";
    for (const char c : DescribeChange(*last)) {
        label += c;
        // A lone "&" would be taken for the mnemonic's mark and not be shown, so "A&B" goes in as
        // "A&&B".
        if (c == '&') {
            label += '&';
        }
    }
    return label;
}

std::string RemedyFailureMessage(WorldChangeKind kind, const std::string& key, const std::string& message)
{
    const std::string what = kind == WorldChangeKind::Pause ? "pause the agents of " : "slow the timers of ";
    return WithMessage("Couldn't " + what + key + ".", message);
}

std::string UndoFailureMessage(const WorldChange& change, const std::string& message)
{
    return WithMessage("Couldn't undo " + DescribeChange(change) + ".", message);
}

std::string ScriptsFailureMessage(const std::string& key, const std::string& message)
{
    return WithMessage("Couldn't read what " + key + " runs.", message);
}

std::string ChangeTimeText(const std::string& when)
{
    // Only the length and the two letters are tested; the digits pass through unchecked.
    // Characters 0 to 9 are the date and 11 to 18 the time, which leaves out the T and the Z.
    if (when.size() == 20 && when[10] == 'T' && when[19] == 'Z') {
        return when.substr(0, 10) + " " + when.substr(11, 8) + " UTC";
    }
    return EngineTextForMessage(when);
}

std::string EventScriptLine(std::int32_t event)
{
    const std::string_view name = EventScriptName(event);
    std::string line = std::to_string(event);
    if (!name.empty()) {
        line += "  ";
        line += name;
    }
    return line;
}

std::string TimerRateLine(const TimerRateCount& rate)
{
    std::string when;
    // Zero and negative rates both mean no timer, and 1 has its own wording so that "every 1
    // ticks" never appears.
    if (rate.rate <= 0) {
        when = "no timer";
    } else if (rate.rate == 1) {
        when = "every tick";
    } else {
        when = "every " + std::to_string(rate.rate) + " ticks";
    }
    return when + ": " + Agents(rate.agents);
}

std::string PausedLine(std::uint32_t paused, std::uint32_t agents)
{
    // Tested before the paused count, which would otherwise give "None of its 0 agents is paused."
    if (agents == 0) {
        return "It has no agents in the world.";
    }
    if (paused == 0) {
        return "None of its " + Agents(agents) + " is paused.";
    }
    // The verb follows the paused count and the noun the total: "1 of 2500 agents is paused."
    return std::to_string(paused) + " of " + Agents(agents) + (paused == 1 ? " is paused." : " are paused.");
}

std::string TimerScriptHeading(const ClassifierScripts& scripts)
{
    if (!scripts.timerScript) {
        return "No timer script runs for these agents.";
    }
    const Classifier& installed = scripts.timerScript->installedFor;
    if (installed == scripts.classifier) {
        return "Timer script:";
    }
    // Family is tested before genus: with both at 0 the script serves every agent, and testing
    // genus first would call it the family's. 2 0 0 gives "the family", 2 13 0 "the genus".
    const char* level = installed.family == 0 ? "every agent" : installed.genus == 0 ? "the family" : "the genus";
    return std::string("Timer script (installed for ") + level + ", " + installed.ToString() + "):";
}

std::string ScriptsDialogHeading(const std::string& key, const std::string& name, const std::string& game)
{
    std::string text = key;
    if (!name.empty()) {
        text += " (" + name + ")";
    }
    if (!game.empty()) {
        text += " in " + game;
    }
    return text;
}

}  // namespace Orvanta
