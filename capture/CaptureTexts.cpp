/*
 * Puts together the capture's status and error texts from fixed wording, tick counts and the
 * messages passed in.
 */
#include "capture/CaptureTexts.h"

namespace Orvanta {

namespace CaptureTexts {

std::string Profiling(std::uint32_t ticksElapsed, std::int32_t ticksRequested)
{
    return "Profiling... " + std::to_string(ticksElapsed) + " of " + std::to_string(ticksRequested) + " ticks";
}

std::string CollectingResults(std::uint32_t ticksElapsed)
{
    return "Collecting results after " + std::to_string(ticksElapsed) + " ticks...";
}

// Makes three paragraphs parted by blank lines: what failed, the connection's own error, and the
// advice last.
std::string ConnectionFailed(std::string_view connectionError, std::string_view advice)
{
    std::string text = "Couldn't connect to the game.\n\n";
    text += connectionError;
    text += "\n\n";
    text += advice;
    return text;
}

namespace {

// Nothing is put between the two parts, so each lead must end with its own full stop and blank. An
// empty message leaves just the lead.
std::string WithMessage(std::string_view lead, std::string_view message)
{
    std::string text(lead);
    text += message;
    return text;
}

}  // namespace

std::string ResetFailed(std::string_view message)
{
    return WithMessage("Couldn't reset the profiler (DBG: CPRO). ", message);
}

std::string TickReadFailed(std::string_view message)
{
    return WithMessage("Couldn't read the game's tick counter during profiling. ", message);
}

std::string StopFailed(std::string_view message)
{
    return WithMessage("Couldn't stop the profiler (DBG: SPRO). ", message);
}

std::string ReportFailed(std::string_view message)
{
    return WithMessage("Couldn't get profiling results (DBG: PROF). ", message);
}

// Names both figures: with 300 ticks in the report and 1204 waited for, it says "only 300 of the
// 1204".
std::string ProfileTooShort(std::int32_t reportTicks, std::uint32_t ticksWaited)
{
    return "The game's profile covers only " + std::to_string(reportTicks) + " of the " + std::to_string(ticksWaited) +
           " ticks waited for: another program may have reset its profiler during the capture.";
}

}  // namespace CaptureTexts

}  // namespace Orvanta
