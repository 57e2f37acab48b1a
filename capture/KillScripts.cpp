#include "capture/KillScripts.h"

namespace Orvanta {

namespace {

// A kill never touches the pointer (agent type 4) or a creature (type 7),
// whatever classifier the enumeration visits.
constexpr const char* kEligibleAgentCondition = "type targ ne 4 and type targ ne 7";

}  // namespace

std::string BuildKillAllScript(const Classifier& classifier)
{
    std::string script = "inst enum ";
    script += classifier.ToString();
    script += " doif ";
    script += kEligibleAgentCondition;
    script += " kill targ endi next outs \"done\"";
    return script;
}

std::string BuildKillPercentageScript(const Classifier& classifier, std::uint32_t percentage)
{
    const std::string key = classifier.ToString();
    // First pass: va01 = eligible agents, va02 = va01 * P / 100 to delete.
    std::string script = "inst setv va01 0 enum ";
    script += key;
    script += " doif ";
    script += kEligibleAgentCondition;
    script += " addv va01 1 endi next setv va02 va01 mulv va02 ";
    script += std::to_string(percentage);
    // Second pass: delete each agent with probability va02 / va01, counting in va03.
    script += " divv va02 100 setv va03 0 enum ";
    script += key;
    script += " doif ";
    script += kEligibleAgentCondition;
    script += "  doif va02 gt 0 and rand 1 va01 le va02    kill targ subv va02 1 addv va03 1   endi   subv va01 1  "
              "endi next outv va03 outs \" killed\"";
    return script;
}

std::string BuildCountedKillAllScript(const Classifier& classifier)
{
    std::string script = "inst setv va03 0 enum ";
    script += classifier.ToString();
    script += " doif ";
    script += kEligibleAgentCondition;
    script += " addv va03 1 kill targ endi next outv va03 outs \" killed\"";
    return script;
}

}  // namespace Orvanta
