#pragma once

#include "report/ProfileReport.h"
#include "report/ReportDiff.h"
#include "views/logic/SummaryBaseline.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>

class wxCommandEvent;

namespace Orvanta {

class ITableColumnProvider;
class OrvantaFrame;
class TableChanges;

// The report the one on display is compared with: File > Compare with, Use as
// baseline and Clear baseline, and what the summary and the table show beside
// the report while it is set.
class FrameBaseline {
public:
    explicit FrameBaseline(OrvantaFrame& frame);
    ~FrameBaseline();

    FrameBaseline(const FrameBaseline&) = delete;
    FrameBaseline& operator=(const FrameBaseline&) = delete;

    // Binds the three menu commands and their enabled states.
    void BindCommands();

    // Sets the baseline and shows the comparison with the report on display.
    void Set(ProfileReport baseline, const std::string& name);
    void Clear();
    // File > Compare with for one file: reads it and sets it as the baseline.
    // A file that can't be read gets the error box and its warnings the
    // notice, as File > Open gives them; when the memory runs out a box says
    // so and no baseline stays. True when the baseline was set.
    bool CompareWithFile(const wxString& path);
    const std::optional<ProfileReport>& Report() const { return baseline; }
    const std::string& Name() const { return name; }

    // The baseline's figures for the summary beside report's; none without a
    // baseline.
    std::optional<SummaryBaselineTexts> SummaryFor(const ProfileReport& report) const;

    // What the table shows for the report on display: with a baseline, the
    // change columns and a report that also holds the classifiers gone since
    // the baseline; without one, no columns and the report itself.
    struct TableContent {
        std::shared_ptr<const ITableColumnProvider> columns;
        std::shared_ptr<const ProfileReport> report;
    };
    TableContent TableFor(const std::shared_ptr<const ProfileReport>& report);

private:
    void OnCompareWith(wxCommandEvent& event);
    void OnUseAsBaseline(wxCommandEvent& event);
    // Clear without the status line's note, after a comparison gave up.
    void Drop();

    OrvantaFrame& frame;
    std::optional<ProfileReport> baseline;
    BaselineIndex baselineIndex;  // of the baseline, for each report compared with it
    std::string name;
    std::shared_ptr<TableChanges> tableChanges;
    // The table's report of the last comparison, refilled for the next one
    // once the table has let it go.
    std::shared_ptr<ProfileReport> tableReport;
};

}  // namespace Orvanta
