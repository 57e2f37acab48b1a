#pragma once

namespace Orvanta {

// The fixed texts of the summary panel: the hint shown without data, the
// labels, and the tooltips of the parts of the picture. Texts that carry a
// figure are fmt formats.
namespace SummaryTexts {

inline constexpr const char* noDataHint =
    "Open a profile with File > Open CSV, or capture one with Profile > Run profile.";

inline constexpr const char* paceFormat = "{:.2f}x";
inline constexpr const char* paceLabel = "Average PACE";
inline constexpr const char* paceTooltip =
    "PACE compares how long the engine takes to process a tick with the time available at the current game "
    "speed. The profiler averages the engine's rolling PACE readings over the capture. At 1.00x, the engine "
    "uses all the available time.";

inline constexpr const char* ticksLabel = "Ticks profiled:";
inline constexpr const char* classifiersLabel = "Classifiers:";
inline constexpr const char* updatesPerTickLabel = "Updates per tick:";
inline constexpr const char* totalUpdatesLabel = "Total updates:";
inline constexpr const char* sourceLabel = "Source:";

inline constexpr const char* agentLabelFormat = "Agent updates  {:.1f}%";
inline constexpr const char* agentTooltipFormat =
    "Agent updates ({:.1f}% of the base tick budget)\nAverage time per tick spent on agent updates and messages. "
    "This covers agents still in the world when profiling ends.";
inline constexpr const char* agentExceedsPaceSentence =
    "\nAgent timing exceeds average PACE. The report can't estimate time spent on other engine work.";

inline constexpr const char* otherLabelFormat = "Other engine work  ~{:.1f}%";
inline constexpr const char* otherTooltipFormat =
    "Other engine work (about {:.1f}% of the base tick budget)\nThis estimate subtracts measured agent time from "
    "average PACE and assumes normal game speed. It includes work such as map updates and sound.";

inline constexpr const char* headroomLabelFormat = "Headroom  ~{:.1f}%";
inline constexpr const char* headroomTooltipFormat =
    "Estimated spare time per tick (about {:.1f}%), assuming normal game speed.";
inline constexpr const char* headroomUnknownTooltipFormat =
    "{:.1f}% of the base tick budget remains after measured agent work. Agent timing exceeds average PACE, so "
    "the report can't estimate how much of that time is free.";

// The bar when a total isn't finite: what is known is drawn, the rest of the
// track carries one of these.
inline constexpr const char* agentUnknownLabel = "Agent updates  N/A";
inline constexpr const char* agentUnknownTooltip =
    "Agent updates: N/A\nThe report has no finite total of agent time (a capture over no profiled ticks has "
    "none), so the bar can't divide the tick budget.";
inline constexpr const char* paceUnknownLabel = "Other engine work and headroom  N/A";
inline constexpr const char* paceUnknownTooltip =
    "Other engine work and headroom: N/A\nThe report's average PACE isn't a number (a capture over no profiled "
    "ticks has none), so the time left after agent updates can't be estimated.";

inline constexpr const char* markerCaption = "Full tick budget (100%)";
inline constexpr const char* markerTooltip =
    "The dashed line marks the base tick budget set by BUZZ. Anything to its right exceeds that budget. PACE "
    "uses the time available per tick at the current game speed.";

inline constexpr const char* captureTimeFormat = "Captured %Y-%m-%d %H:%M:%S";
// A report that doesn't say when it was captured: when its file was saved.
inline constexpr const char* fileSavedTimeFormat = "File saved %Y-%m-%d %H:%M:%S";

}  // namespace SummaryTexts

}  // namespace Orvanta
