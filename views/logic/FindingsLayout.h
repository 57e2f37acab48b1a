#pragma once

#include "diagnosis/Findings.h"
#include "report/ProfileReport.h"
#include "report/ReportHistory.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the Findings page draws: each finding as a block of its numbered
// title, its evidence, how sure it is and a row of buttons for its actions,
// wrapped to the page's width; computed without a screen.

namespace Orvanta {

enum class FindingsFont { Title, Body, Note, Button };

// Lengths in pixels at the page's scale.
struct FindingsMetrics {
    double margin = 16.0;         // around the whole page
    double indent = 20.0;         // of a block's lines under its number
    double blockGap = 18.0;       // between two findings
    double lineGap = 2.0;         // between two lines of one block
    double sectionGap = 6.0;      // between title, evidence, certainty and buttons
    double buttonPadding = 10.0;  // left and right of a button's label
    double buttonHeight = 26.0;
    double buttonGap = 8.0;
    double lineHeight[4] = {20.0, 17.0, 16.0, 16.0};  // by FindingsFont
};

// The width of a text in a font, in pixels.
using FindingsMeasure = std::function<double(FindingsFont font, const std::string& text)>;

struct FindingsTextLine {
    std::string text;  // UTF-8
    FindingsFont font = FindingsFont::Body;
    bool muted = false;
    double x = 0.0;
    double y = 0.0;  // top of the line
};

struct FindingsButton {
    std::size_t finding = 0;  // index into the findings laid out
    FindingAction action = FindingAction::ShowScripts;
    std::string label;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct FindingsPageLayout {
    std::vector<FindingsTextLine> lines;
    std::vector<FindingsButton> buttons;
    double height = 0.0;  // of everything, margins included
};

// Words of text on lines no wider than width; a word wider than that has a
// line of its own. Runs of spaces count as one; an empty text gives no lines.
std::vector<std::string> WrapFindingsText(const std::string& text, FindingsFont font, double width,
                                          const FindingsMeasure& measure);

// The blocks of the findings, most costly first as given, for a page of the
// given width, from its top: under a muted line of what they are based on,
// when basis isn't empty.
FindingsPageLayout LayOutFindings(const std::vector<Finding>& findings, double width, const FindingsMetrics& metrics,
                                  const FindingsMeasure& measure, const std::string& basis = std::string());

// What the findings are based on, in a sentence: "Based on this report
// alone." or "Based on 4 runs of Meadow in History (their medians and
// spread).", with " Compared with the baseline before.csv." when one is set
// (" Compared with the baseline." when it has no name).
std::string FindingsBasisText(std::size_t runs, const std::string& world, bool baseline,
                              const std::string& baselineName);

// The button under a point of the page, if any.
std::optional<std::size_t> FindingsButtonAt(const FindingsPageLayout& layout, double x, double y);

// The runs the findings of a report draw on: the history's runs of the same
// world as the shown report (repeated runs), oldest first, when the shown
// report is one of the history's; the shown report alone otherwise.
std::vector<const ProfileReport*> RepeatedRunsOf(const ReportHistory& history, const ProfileReport& shown);

// The page's texts without findings.
inline constexpr const char* kNoFindingsText = "No findings: nothing in this report stands out.";
inline constexpr const char* kNoReportText =
    "No report yet. Run a profile (Profile > Run profile) or open a CSV report (File > Open CSV), "
    "and this page says what in it costs the game's time and what you can do about it.";
inline constexpr const char* kCertaintyPrefix = "How sure: ";

}  // namespace Orvanta
