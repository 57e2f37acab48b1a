#pragma once

#include "report/ProfileReport.h"
#include "report/ReportHistory.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class wxCommandEvent;
class wxWindow;

namespace Orvanta {

class HistoryPanel;
class OrvantaFrame;

// The runs captured since the program started: the History page, picking a
// run to show from it, and File > Save history.
class FrameHistory {
public:
    explicit FrameHistory(OrvantaFrame& frame);
    ~FrameHistory();

    FrameHistory(const FrameHistory&) = delete;
    FrameHistory& operator=(const FrameHistory&) = delete;

    // Makes the History page as a child of parent (the notebook, which the
    // frame adds it to) and binds Save history.
    HistoryPanel* CreatePage(wxWindow* parent);
    void BindCommands();

    // A capture arrived: it joins the history. True when it should be shown,
    // which it is unless the user picked an older run to look at.
    bool TakeCapture(std::shared_ptr<const ProfileReport> report);
    // The frame shows a report: the page marks the run on display.
    void ReportShown();

    const ReportHistory& Runs() const { return history; }
    HistoryPanel* Page() const { return page; }
    // Writes every run into the folder as CSV files named by capture time,
    // after asking whether to replace files of an earlier save there.
    bool SaveInto(const wxString& folder);
    // Shows the run with that id on every page (from a click on the History page).
    void ChooseRun(std::uint64_t runId);

private:
    void OnSaveHistory(wxCommandEvent& event);
    bool SaveIntoFolder(const wxString& folder);
    void ShowRun(std::uint64_t runId);

    OrvantaFrame& frame;
    ReportHistory history;
    HistoryPanel* page = nullptr;
};

}  // namespace Orvanta
