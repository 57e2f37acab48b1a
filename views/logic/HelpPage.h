#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text of the help window, "What the figures mean": one HTML page for
// the toolkit's HTML window, with a named anchor at each topic so that a
// caller can open it at the topic it explains.

namespace Orvanta {

// The page's colours as "#rrggbb", from the theme in force.
struct HelpPageColours {
    std::string background;
    std::string text;
    std::string muted;
    std::string heading;
    std::string link;
};

// The topics a caller can open the page at.
namespace HelpTopic {
inline constexpr const char* pace = "pace";
inline constexpr const char* tickBudget = "tick-budget";
inline constexpr const char* units = "units";
inline constexpr const char* classifiers = "classifiers";
inline constexpr const char* columns = "columns";
inline constexpr const char* pages = "pages";
inline constexpr const char* actions = "actions";
inline constexpr const char* platforms = "linux-and-wine";
}  // namespace HelpTopic

// The anchor of a table column's entry, from its header: "column-" and the
// header's letters and digits in lower case, each run of anything else one
// '-' ("%" reads "percent"): "% of tick budget" gives
// "column-percent-of-tick-budget".
std::string ColumnHelpAnchor(std::string_view header);

// The headers of the columns the page explains, in its order.
std::vector<std::string> HelpedColumnHeaders();

// The whole page, UTF-8.
std::string HelpPageHtml(const HelpPageColours& colours);

// The pointer to the page that hover cards and the status line give.
inline constexpr const char* kHelpPointerText = "F1: what the figures mean";

}  // namespace Orvanta
