#pragma once

#include "report/Classifier.h"
#include "report/ProfileReport.h"
#include "views/logic/TableColumnProvider.h"
#include "views/logic/TimeUnits.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The table's columns about more than the one report: how many agents of a
// row died or were born during its capture (from the report's own counts), how
// fast its agents pile up (from earlier runs of the world, or a watch), and
// its time per tick over repeated runs. Each part shows only when there is
// something to show for it.

namespace Orvanta {

struct ClassifierLess {
    bool operator()(const Classifier& a, const Classifier& b) const
    {
        if (a.family != b.family) {
            return a.family < b.family;
        }
        if (a.genus != b.genus) {
            return a.genus < b.genus;
        }
        return a.species < b.species;
    }
};

template <typename T>
using ByClassifier = std::map<Classifier, T, ClassifierLess>;

// A classifier's time per tick (base ticks) over repeated runs.
struct TimeSpread {
    double median = 0.0;
    double spread = 0.0;  // median absolute deviation
    std::size_t runs = 0;
    friend bool operator==(const TimeSpread&, const TimeSpread&) = default;
};

// The runs of the shown report's world among runs (oldest first), in their
// order; with sameTicks only those over as many ticks as the shown report.
// The shown report's world is its source. At most the newest kMaxTableRuns:
// the columns follow the world as it is now, and a long History of large
// reports costs no more than that to go through.
inline constexpr std::size_t kMaxTableRuns = 20;
std::vector<const ProfileReport*> RunsOfWorld(const std::vector<const ProfileReport*>& runs, const ProfileReport& shown,
                                              bool sameTicks);

// Each classifier's change in agents per hour over runs of one world: the
// slope of a least-squares line through its agent count ("In world", else the
// agents the profiler counted) at each run's capture time. A run that doesn't
// list a classifier had none of its agents. Empty unless at least two runs
// have capture times at least two minutes apart.
ByClassifier<double> AgentGrowthFromRuns(const std::vector<const ProfileReport*>& runs);

// Each classifier's median time per tick and its spread over the runs; empty
// for fewer than two runs.
ByClassifier<TimeSpread> TimeSpreadFromRuns(const std::vector<const ProfileReport*>& runs);

// The mark a row's name gets when its figures are incomplete because agents
// died or were born during the capture; empty for a complete row.
inline constexpr const char* kIncompleteMark = "(incomplete)";
std::string IncompleteMark(const ClassifierStats& row);

// The hover text of such a row: what died and was born, and, where the
// agents left at the end give a basis, about how much of the tick budget the
// dead agents' time would have been. Empty for a complete row.
std::string TurnoverNote(const ClassifierStats& row);

// The columns themselves, over the report the table shows.
class TableRunColumns final : public ITableColumnProvider {
public:
    enum class Kind { Died, Born, Growth, Median, Spread };

    void SetReport(std::shared_ptr<const ProfileReport> shown);
    // Per hour; empty for no column.
    void SetGrowth(ByClassifier<double> perHour);
    // The Growth/h header's tooltip, saying where the figures come from;
    // empty for the general one.
    void SetGrowthTooltip(std::string text) { growthTooltip = std::move(text); }
    // Empty for no columns.
    void SetSpread(ByClassifier<TimeSpread> spread);

    const std::vector<Kind>& Kinds() const { return kinds; }
    const ByClassifier<double>& Growth() const { return growth; }
    const ByClassifier<TimeSpread>& Spread() const { return spread; }

    int ColumnCount() const override { return static_cast<int>(kinds.size()); }
    const char* Header(int column) const override;
    int WidthDip(int column) const override;
    const char* Tooltip(int column) const override;
    // Median and Spread in the unit the views show now.
    std::string CellText(std::uint32_t reportRow, int column) const override
    {
        return CellText(reportRow, column, CurrentTimeDisplay());
    }
    // Median and Spread in the display's unit.
    std::string CellText(std::uint32_t reportRow, int column, const TimeDisplay& display) const;
    void Sort(std::vector<std::uint32_t>& reportRows, int column, bool ascending) const override;

private:
    std::optional<double> Value(std::uint32_t reportRow, Kind kind) const;
    void UpdateKinds();

    std::shared_ptr<const ProfileReport> report;
    ByClassifier<double> growth;
    ByClassifier<TimeSpread> spread;
    std::vector<Kind> kinds;
    std::string growthTooltip;
};

}  // namespace Orvanta
