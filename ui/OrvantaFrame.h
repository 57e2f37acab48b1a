#pragma once

#include "report/Classifier.h"
#include "report/ProfileReport.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <atomic>
#include <thread>

class wxBoxSizer;
class wxCloseEvent;
class wxCommandEvent;
class wxGauge;
class wxNotebook;
class wxPanel;
class wxStaticText;
class BarChartPanel;
class PieChartPanel;
class ScatterPanel;
class SummaryPanel;
class TableView;
class TreemapPanel;

// The program's main window: the report on display, the menus, the status
// line, the progress strip, the summary panel and the notebook of five pages.
//
// Its members are defined by concern, one file each:
//   OrvantaFrame.cpp           construction order and destruction
//   OrvantaFrameMenus.cpp      the menu bar and its command bindings, Exit
//   OrvantaFrameLayout.cpp     icons, status bar, progress strip, BuildPanels
//   OrvantaFrameReport.cpp     ShowReport, LoadCsvFile
//   OrvantaFrameFiles.cpp      File > Open CSV, File > Save As
//   OrvantaFrameSettings.cpp   the kept settings and the close handler
//   OrvantaFrameTheme.cpp      View > Dark mode
//   OrvantaFrameProfiling.cpp  the Profile menu and the worker
//   OrvantaFrameKill.cpp       the table's kill actions
//   OrvantaFrameAbout.cpp      Help > About
class OrvantaFrame : public wxFrame {
public:
    OrvantaFrame();
    ~OrvantaFrame() override;

    OrvantaFrame(const OrvantaFrame&) = delete;
    OrvantaFrame& operator=(const OrvantaFrame&) = delete;

    // Takes a new report (from a file or a capture), copies it and hands the
    // copy to every view. GUI thread only.
    void ShowReport(const ProfileReport& newReport);

    // Reads one CSV report and shows it; on failure an error box lists the
    // problems and nothing else changes. True when the file was read.
    bool LoadCsvFile(const wxString& path);

    // What is on display, for the parts of the program (and tests) that look.
    const ProfileReport& Report() const { return report; }
    const wxString& LastOpenDir() const { return lastOpenDir; }
    const wxString& LastSaveDir() const { return lastSaveDir; }
    wxPanel* ProgressPanel() const { return progressPanel; }
    wxStaticText* ProgressLabel() const { return progressLabel; }
    wxGauge* ProgressGauge() const { return progressGauge; }
    SummaryPanel* Summary() const { return summaryPanel; }
    wxNotebook* Notebook() const { return notebook; }
    TableView* TablePage() const { return tablePage; }
    PieChartPanel* PiePage() const { return piePage; }
    BarChartPanel* BarPage() const { return barPage; }
    TreemapPanel* TreemapPage() const { return treemapPage; }
    ScatterPanel* ScatterPage() const { return scatterPage; }

private:
    // Construction steps (in the constructor's order).
    void SetFrameIcons();
    void BuildMenuBar();
    void BindMenuCommands();
    void BuildStatusBar();
    void BuildClientArea();
    void BuildProgressStrip(wxBoxSizer& frameSizer);
    void BuildPanels(wxBoxSizer& frameSizer);
    void RestoreSettings();
    void BindWorkerEvents();

    // Shows the summary panel in place of the progress strip.
    void HideProgressStrip();
    // The frame's own windows in the palette in force.
    void RecolourFrame();
    // Asks a running worker to stop and waits for it.
    void StopAndJoinWorker();

    // File menu.
    void OnOpenCsv(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    // Profile menu.
    void OnRunProfile(wxCommandEvent& event);
    void OnStopProfile(wxCommandEvent& event);
    void OnConnectionSettings(wxCommandEvent& event);
    // View and Help menus.
    void OnToggleDarkMode(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    void OnCloseWindow(wxCloseEvent& event);

    // The table's context menu: ask the user, then delete agents in the game.
    void KillAll(const Classifier& classifier);
    void KillPercentage(const Classifier& classifier);

    ProfileReport report;

    // The profiling worker and its stop flag: only the GUI thread starts and
    // joins the worker and writes the flag.
    std::thread worker;
    std::atomic<bool> stopRequested{false};

    wxPanel* progressPanel = nullptr;
    wxStaticText* progressLabel = nullptr;
    wxGauge* progressGauge = nullptr;

    SummaryPanel* summaryPanel = nullptr;
    wxNotebook* notebook = nullptr;
    TableView* tablePage = nullptr;
    PieChartPanel* piePage = nullptr;
    BarChartPanel* barPage = nullptr;
    TreemapPanel* treemapPage = nullptr;
    ScatterPanel* scatterPage = nullptr;

    wxString lastOpenDir;
    wxString lastSaveDir;
};
