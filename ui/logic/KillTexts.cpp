/*
 * Words the dialogs and the status line around a kill. Each question opens with its own sentence
 * naming the classifier and the game, then both share Consequences, whose flag picks how the agent
 * count is put. KillDoneText instead extends the sentence that KillSuccessText returns.
 */
#include "ui/logic/KillTexts.h"

namespace Orvanta {

namespace {

std::string Named(const KillSubject& subject)
{
    return subject.name.empty() ? subject.key : subject.key + " (" + subject.name + ")";
}

// What follows either question: the agents that go, that it's for good, and
// what to try first.
std::string Consequences(const KillSubject& subject, bool all)
{
    std::string text = "\n\n";
    // A missing or negative count drops only this sentence; the warning below still follows. A
    // count of 0 is stated, as "0 agents".
    if (subject.agents && *subject.agents >= 0) {
        const std::int32_t count = *subject.agents;
        const std::string agents = std::to_string(count) + (count == 1 ? " agent" : " agents");
        text += all ? "The report counts " + agents + " of it; all of them will be deleted. "
                    : "The report counts " + agents + " of it; the percentage you give of them will be deleted. ";
    }
    text += "This can't be undone.\n\n"
            "Pause agents and Slow timer can be undone: try one of them first.";
    return text;
}

}  // namespace

std::string KillTitle(bool withPercentage)
{
    return withPercentage ? "Kill Percentage" : "Kill All";
}

std::string KillAllQuestion(const KillSubject& subject)
{
    return "Are you sure you want to delete all agents matching " + Named(subject) + " from " + subject.game + "?" +
           Consequences(subject, true);
}

std::string KillPercentageQuestion(const KillSubject& subject)
{
    return "Delete a random selection of agents matching " + Named(subject) + " from " + subject.game + "." +
           Consequences(subject, false);
}

std::string KillDoneText(const std::string& key, std::optional<std::int32_t> deleted, const std::string& game)
{
    std::string text = KillSuccessText(key, deleted);
    // The full stop comes off so that the game can join the same sentence: "... for 2 15 1000."
    // goes on as "... for 2 15 1000 in <game>."
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + " in " + game + ".";
}

}  // namespace Orvanta
