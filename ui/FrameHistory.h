#pragma once

#include "report/ProfileReport.h"
#include "report/ReportHistory.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxCommandEvent;
class wxWindow;

namespace Orvanta {

class HistoryPanel;
class OrvantaFrame;

// The runs captured: the History page, picking a run to show from it, File >
// Save history and File > Open history. The history is kept between runs of
// the program in a folder beside the settings file ("history"), one file per
// run as Save history writes them: each capture is written there as it
// arrives (safely, replacing nothing but its own file), the files of runs
// the history's limits push out are removed, and the program reopens the
// folder at its start. A file there that can't be read is said so and left
// alone: nothing the program does later writes over it or removes it.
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
    // The notes queued for its world are its note.
    bool TakeCapture(std::shared_ptr<const ProfileReport> report);

    // A run's note (empty: none), kept in the kept folder's index; false when
    // the run has left the history.
    bool SetNote(std::uint64_t runId, std::string note);
    // Queues a note for the next run captured from the world (the report's
    // source; empty: whichever world comes next).
    void QueueChangeNote(const std::string& world, const std::string& note);

    // Keeps the history in the folder beside the installed settings file and
    // reopens what that holds (none installed: the history isn't kept). The
    // frame calls it once, when its pages exist.
    void ReopenKept();
    // The same with a folder of one's own (UTF-8); empty: not kept.
    void KeepIn(const std::string& folderUtf8);
    const std::string& KeptIn() const { return store; }

    // Reads a folder of saved runs (as Save history writes them) into the
    // history. Files that can't be read are listed in an error box and
    // left alone; the runs read join the history within its limits. False
    // when nothing could be read.
    bool OpenFolder(const wxString& folder);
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
    void OnOpenHistory(wxCommandEvent& event);
    // Adds a run; writes it into the kept folder unless it is there already
    // (under keptName); then follows the history there.
    std::uint64_t AddRun(std::shared_ptr<const ProfileReport> report, const std::string& keptName = {},
                         std::string note = {});
    // Removes the kept files of runs that left, and writes the index.
    void FollowInStore();
    void ShowStoreProblem(const std::string& problem);
    bool SaveIntoFolder(const wxString& folder);
    void ShowRun(std::uint64_t runId);

    OrvantaFrame& frame;
    ReportHistory history;
    HistoryPanel* page = nullptr;
    std::string store;                               // the kept folder, empty: not kept
    std::map<std::uint64_t, std::string> keptFiles;  // the kept runs' file names by run id
    bool indexWritable = true;                       // false after an index that couldn't be read
    bool storeProblemShown = false;
    // The changes made since the last capture, each with the world it was
    // made in, oldest first.
    std::vector<std::pair<std::string, std::string>> queuedNotes;
};

}  // namespace Orvanta
