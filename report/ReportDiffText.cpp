/*
 * Turns the figures of one change into short signed texts. The functions handle special cases
 * first, such as an absent figure or no change, and only then print a number, so a sign shows only
 * on a change big enough to see.
 */
#include "report/ReportDiffText.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace Orvanta {

namespace {

const char* const unknown = "N/A";

}  // namespace

std::string FormatFigure(const char* format, ...)
{
    // A longer result is cut to 63 characters plus the terminator.
    char text[64];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return length < 0 ? std::string() : std::string(text);
}

std::string TimeChangeText(const ClassifierChange& change)
{
    if (!change.timePerTick) {
        return unknown;
    }
    if (*change.timePerTick == 0.0) {
        return "0";
    }
    return FormatFigure("%+.3g", *change.timePerTick);
}

std::string PercentChangeText(const ClassifierChange& change)
{
    // The kind is tested before the percentage, because a new or gone classifier also carries one
    // (infinity or -100).
    if (change.kind == ChangeKind::New) {
        return "new";
    }
    if (change.kind == ChangeKind::Gone) {
        return "gone";
    }
    if (!change.timePerTickPercent) {
        return unknown;
    }
    if (std::isinf(*change.timePerTickPercent)) {
        return "from 0";
    }
    // One decimal would round these to zero but keep the sign: -0.04 would read "-0.0%".
    if (std::fabs(*change.timePerTickPercent) < 0.05) {
        return "0.0%";
    }
    return FormatFigure("%+.1f%%", *change.timePerTickPercent);
}

std::string AgentCountChangeText(const ClassifierChange& change)
{
    if (!change.agentCount) {
        return unknown;
    }
    if (*change.agentCount == 0) {
        return "0";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%+lld", static_cast<long long>(*change.agentCount));
    return text;
}

std::string AgentWorkShareChangeText(const ClassifierChange& change)
{
    if (!change.agentWorkShare) {
        return unknown;
    }
    if (std::fabs(*change.agentWorkShare) < 0.005) {
        return "0.00 pts";
    }
    return FormatFigure("%+.2f pts", *change.agentWorkShare);
}

}  // namespace Orvanta
