#pragma once

#include "capture/ChangesRecord.h"
#include "capture/GameConnection.h"
#include "capture/TimerRatesSeen.h"
#include "connection/ConnectionKind.h"
#include "platform/ReplaceFile.h"
#include "report/Classifier.h"
#include "report/ProfileReport.h"
#include "settings/SettingsKeys.h"
#include "ui/logic/ConnectionStatus.h"
#include "views/logic/ChartFilter.h"

#include <wx/frame.h>
// Not declared ahead: on some ports the name is a macro for the generic class.
#include <wx/infobar.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class wxBitmap;
class wxBoxSizer;
class wxCloseEvent;
class wxCommandEvent;
class wxGauge;
class wxKeyEvent;
class wxMenu;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxThreadEvent;

namespace Orvanta {

class BarChartPanel;
class FindingsPanel;
class DiagnosticRing;
class DialogConventions;
class FrameBaseline;
class FrameHistory;
class FrameRecentFiles;
class FrameWatch;
class HistoryPanel;
class IPageDrawing;
class PieChartPanel;
class ScatterPanel;
class SummaryPanel;
class TableView;
class TreemapPanel;
class WatchPanel;
enum class FindingAction;
enum class TimeUnit;

// The program's main window: the report on display, the menus, the status
// line, the progress strip, the summary panel and the notebook of seven pages.
//
// Its members are defined by concern, one file each:
//   OrvantaFrame.cpp           construction order and destruction
//   OrvantaFrameMenus.cpp      the menu bar and its command bindings, Exit
//   OrvantaFrameKeys.cpp       the menu accelerators, whatever has the focus
//   OrvantaFrameLayout.cpp     icons, status bar, progress strip, BuildPanels
//   OrvantaFrameReport.cpp     ShowReport, LoadCsvFile
//   OrvantaFrameFiles.cpp      File > Open CSV, Save As, Export image; dropped files
//   OrvantaFrameCopy.cpp       copying the table's rows
//   OrvantaFrameNotices.cpp    the notice of a file read with warnings
//   OrvantaFrameSettings.cpp   the kept settings and the close handler
//   OrvantaFrameTheme.cpp      View > Dark mode
//   OrvantaFrameProfiling.cpp  the Profile menu and the worker
//   OrvantaFrameKill.cpp       the table's kill actions
//   OrvantaFrameFindings.cpp   the Findings page's findings and actions
//   OrvantaFrameNoRender.cpp   measuring PACE without display rendering
//   OrvantaFrameRemedies.cpp   what a classifier runs, the changes that undo,
//                              the Edit and Agents menus
//   OrvantaFrameAbout.cpp      Help > About
//   OrvantaFrameDiagnostics.cpp Help > Diagnostics
//   OrvantaFrameConventions.cpp native texts, dialogs' icon, cards on deactivation
//   OrvantaFrameUnits.cpp      View > Units
//   OrvantaFrameHelp.cpp       Help > What the figures mean
//   OrvantaFramePages.cpp      the page keys, and the chart pages linked to the table
//   OrvantaFrameWatch.cpp      the profiler's turns between captures and the watch (FrameWatch)
// The baseline (FrameBaseline), the history of captures (FrameHistory) and
// File > Open Recent (FrameRecentFiles) are helpers of their own.
class OrvantaFrame : public wxFrame {
public:
    OrvantaFrame();
    ~OrvantaFrame() override;

    OrvantaFrame(const OrvantaFrame&) = delete;
    OrvantaFrame& operator=(const OrvantaFrame&) = delete;

    // Takes a new report (from a file or a capture), copies it and hands the
    // copy to every view. GUI thread only.
    void ShowReport(const ProfileReport& newReport);
    // The same without a copy: the frame and the views that can share it
    // hold this one report.
    void ShowReport(std::shared_ptr<const ProfileReport> newReport);
    // The summary, the table and the title again, for the report on display:
    // after the baseline changed, they show the comparison with it, or no
    // longer.
    void ShowComparison();

    // Reads one CSV report and shows it; on failure an error box lists the
    // problems and nothing else changes. True when the file was read.
    bool LoadCsvFile(const wxString& path);
    // LoadCsvFile for the commands and the command line: a file too large for
    // the memory there is gets a box saying so, and the report on display stays.
    bool LoadCsvFileGuarded(const wxString& path);

    // What is on display, for the parts of the program (and tests) that look.
    const ProfileReport& Report() const { return *report; }
    const std::shared_ptr<const ProfileReport>& SharedReport() const { return report; }
    const wxString& LastOpenDir() const { return lastOpenDir; }
    const wxString& LastSaveDir() const { return lastSaveDir; }
    wxPanel* ProgressPanel() const { return progressPanel; }
    wxStaticText* ProgressLabel() const { return progressLabel; }
    wxGauge* ProgressGauge() const { return progressGauge; }
    SummaryPanel* Summary() const { return summaryPanel; }
    wxInfoBar* LoadNotice() const { return loadNotice; }
    wxNotebook* Notebook() const { return notebook; }
    TableView* TablePage() const { return tablePage; }
    PieChartPanel* PiePage() const { return piePage; }
    BarChartPanel* BarPage() const { return barPage; }
    TreemapPanel* TreemapPage() const { return treemapPage; }
    ScatterPanel* ScatterPage() const { return scatterPage; }
    HistoryPanel* HistoryPage() const { return historyPage; }
    FindingsPanel* FindingsPage() const { return findingsPage; }
    FrameBaseline& Baseline() const { return *baseline; }
    FrameHistory& History() const { return *history; }
    FrameRecentFiles& RecentFiles() const { return *recentFiles; }
    FrameWatch& Watch() const { return *watch; }
    WatchPanel* WatchPage() const { return watchPage; }
    // What a poll of the watch showed of the connection, for the status line
    // while no capture of the frame's runs (a capture says it itself).
    void ShowWatchConnection(bool answered);
    // The watch's counts moved on: the table's Growth/h follows them, and
    // with findingsToo the Findings page is worked out again.
    void ShowWatchCounts(bool findingsToo);

    // The table's selected rows (all rows shown when none is selected) with
    // the column headers, as tab-separated text, or as a Markdown table or
    // forum code under the table's title line; the copy commands put it on
    // the clipboard.
    enum class RowsFormat { Text, Markdown, ForumCode };
    std::string TableRowsText(RowsFormat format) const;
    bool CopyTableRows(RowsFormat format);
    // What the table shows, in one line: the world, PACE, ticks, capture
    // time, and the baseline and filter when there are any.
    std::string TableTitleText() const;
    // Edit > Copy image: the picture File > Export image writes, at the
    // on-screen size, on the clipboard.
    bool CopyPageImage();

    // The summary strip above the current page, drawn at scale times the
    // on-screen size.
    wxBitmap RenderPageImage(double scale) const;
    bool ExportImage(const wxString& path, double scale);

    // The notice that a file just read (the one on display, or the baseline)
    // was read with warnings (none: no notice), and the status line's count.
    // It goes when another report takes the display.
    void ShowLoadWarnings(const std::vector<std::string>& warnings);

    // Opens the first CSV file among paths dropped on the window.
    bool OpenDropped(const std::vector<wxString>& paths);

    // The engine connection the worker and the kill actions use. The frame
    // itself only reads and replaces its settings.
    GameConnection& Connection() const { return *connection; }
    // True from a successful start of the profiling worker until the frame
    // has joined it.
    bool WorkerRunning() const { return worker.joinable(); }
    bool StopRequested() const { return stopRequested.load(); }
    // True from the start of a kill command on its own thread until the frame
    // has joined that thread.
    bool KillRunning() const { return killWorker.joinable(); }

    // Divides the worker's waits (the one-second tick polls and the pause
    // between repeated captures) for workers started from now on; 1, the
    // program's value, waits the real time. Tests run captures faster with it.
    // Ignored while a worker runs.
    void SetWorkerSpeedUp(int divisor);

    // Faults for File > Save As to act out (a disk that fills up), for tests.
    void SetSaveFaults(const ReplaceFileFaults& faults) { saveFaults = faults; }

    // The table's kill actions (the callbacks its context menu calls): ask
    // the user, then delete agents of the classifier in the running game.
    void KillAll(const Classifier& classifier);
    void KillPercentage(const Classifier& classifier);

    // The diagnostic log's newest lines, which Help > Diagnostics shows and
    // copies: the program's start installs the ring as (part of) the log's
    // sink and hands it over. Without one, the window makes and installs its
    // own the first time Diagnostics opens.
    void UseDiagnosticLog(std::shared_ptr<DiagnosticRing> ring) { diagnosticLog = std::move(ring); }
    const std::shared_ptr<DiagnosticRing>& DiagnosticLog() const { return diagnosticLog; }

    // The engine a captured report came from, kept while the report lives;
    // none for a report read from a file.
    void RememberOrigin(const std::shared_ptr<const ProfileReport>& run, const EngineOrigin& origin);
    std::optional<EngineOrigin> OriginOf(const ProfileReport& shown) const;
    // Where a kill about the report on display goes: the engine it came
    // from, else (a file's report) the game the connection is set to, by
    // name alone.
    EngineOrigin KillTarget() const;

    // Asks for a History run's note and keeps it (OrvantaFrameRunNotes.cpp).
    void EditRunNote(std::uint64_t runId);
    // A change the program made to a world, noted on the next run captured
    // from that world.
    void NoteChangeForNextRun(const std::string& note);
    // A finding's action, as its button on the Findings page asks for it.
    void RunFindingAction(FindingAction action, const std::optional<Classifier>& classifier);
    // The Findings page's measurement without display rendering
    // (OrvantaFrameNoRender.cpp): asks, then runs on the profiling worker
    // against the engine the report came from; its outcome in plain words
    // shows in a message and stays in LastRenderingMeasurement.
    void MeasureWithoutRendering();
    const std::string& LastRenderingMeasurement() const { return lastRenderingMeasurement; }

    // Every status text as the native status bar can draw it (NativeControlText).
    void SetStatusText(const wxString& text, int number = 0) override;
    // View > Units: the unit chosen (kept in the settings) and the one the
    // views show for the report on display, base ticks where the chosen one
    // can't be had for it. ShowTimeUnit puts the shown one in force, with the
    // menu items' state and reasons.
    void ChooseTimeUnit(TimeUnit unit);
    TimeUnit ChosenTimeUnit() const { return chosenTimeUnit; }
    void ShowTimeUnit();
    // The pie, bar and scatter pages show the rows the table's filters leave
    // of the report on display, with a line that says so. The table's
    // filters reach them at once while one of them is in view, else when one
    // comes into view.
    void ShowChartPages();
    // A chart's item picked: its row selected in the table; with the menu,
    // the table's context menu for it at the point of the chart page.
    void SelectChartItem(const Classifier& classifier);
    void ShowChartItemMenu(wxWindow& page, const Classifier& classifier, const wxPoint& point);
    // Shows the notebook's page of that index (wrapping round for steps).
    void ShowPage(std::size_t page);
    void StepPage(int step);
    // A table row's other actions: the window of what the classifier runs,
    // and the changes that undo, each kept in the record of changes (the
    // command line's too). They go to the engine the report on display came
    // from, as the kills do.
    void ShowScripts(const Classifier& classifier);
    void PauseAgents(const Classifier& classifier);
    void SlowTimer(const Classifier& classifier);
    // Edit > Undo: the newest change of the record; Edit > Changes made to
    // this world.
    void UndoLastChange();
    void ShowChanges();
    // Undoes one change of the record and forgets it there: true when undone,
    // with the text that says how it went.
    bool UndoRecordedChange(const WorldChange& change, std::string& outcome);
    // The record of changes: beside the settings file unless set (tests).
    void SetChangesRecordPath(std::string path);
    const std::string& ChangesRecordPath() const { return changesRecordPath; }
    // "Taken before: paused 2 13 7 (120 agents)" while the report on display
    // predates changes made since it was taken; empty otherwise.
    std::string TakenBeforeText() const;
    wxInfoBar* ChangeNotice() const { return changeNotice; }
    // After a change: the report on display becomes the baseline and the last
    // capture runs again (once), or Run profile asks for one.
    void CaptureAgain();

private:
    // Construction steps (in the constructor's order).
    void SetFrameIcons();
    void BuildMenuBar();
    void BindMenuCommands();
    void BindAcceleratorKeys();
    void BuildStatusBar();
    void BuildClientArea();
    void BuildProgressStrip(wxBoxSizer& frameSizer);
    void BuildLoadNotice(wxBoxSizer& frameSizer);
    void BuildPanels(wxBoxSizer& frameSizer);
    void AddPage(wxWindow* page, IPageDrawing& drawing, const wxString& label);
    // View's entry with Ctrl+1... for the notebook's page of that index.
    void AddPageMenuItem(std::size_t page);
    void BindPageCommands();
    // Ctrl+Tab and Ctrl+Shift+Tab where the menus can't carry them: true
    // when the key was one of them and its page is shown.
    bool HandlePageKey(const wxKeyEvent& event);
    // The chart pages' clicks and the table's filters, once the pages exist.
    void LinkChartPages();
    // Every window that covers the frame takes dropped files.
    void SetDropTargets();
    // The copy commands: menu ids, the table's context menu and its keys.
    void BindCopyCommands();
    // The smallest client area in which every control stays usable.
    void SetMinimumSize();
    void RestoreSettings();
    // The engine connection of the kind and port kept in the settings.
    std::unique_ptr<GameConnection> MakeStoredConnection();
    void StoreConnectionChoice(int port);
    // Says in the status line when the settings file can't be written.
    void ShowSettingsProblem();
    void BindWorkerEvents();

    void ClearLoadNotice();
    // The Findings page's findings for the report on display, beside the
    // baseline and the history's repeated runs of its world.
    void ShowFindings();
    // The table's columns from History's runs of the shown report's world:
    // its classifiers' growth, and their median and spread over runs of as
    // many ticks.
    void ShowTableRuns();
    void OnLoadNoticeDetails(wxCommandEvent& event);

    // "Orvanta - " and what is shown: the file's name, the world of a capture,
    // or what the report is compared with; just "Orvanta" with nothing shown.
    void UpdateTitle();
    // Shows the summary panel in place of the progress strip.
    void HideProgressStrip();
    // The frame's own windows in the palette in force.
    void RecolourFrame();
    void RecolourProgressGauge();
    // Asks a running worker to stop and waits for it, and for a running kill.
    void StopAndJoinWorker();

    // File menu.
    void OnOpenCsv(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExportImage(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    // Profile menu.
    void OnRunProfile(wxCommandEvent& event);
    // Runs the last profile's settings again, without the dialog.
    void OnRunAgain(wxCommandEvent& event);
    void OnStopProfile(wxCommandEvent& event);
    void OnConnectionSettings(wxCommandEvent& event);
    // View and Help menus.
    void OnToggleDarkMode(wxCommandEvent& event);
    // The desktop's colours changed: followed unless the user chose a theme.
    void OnSystemColoursChanged(wxSysColourChangedEvent& event);
    // Puts the theme in force everywhere: the flag, the menu item, the native
    // parts as far as they can follow, the frame and every view.
    void SwitchTheme(bool dark);
    void OnAbout(wxCommandEvent& event);
    void OnDiagnostics(wxCommandEvent& event);
    // View > Units and Help > What the figures mean (OrvantaFrameUnits.cpp,
    // OrvantaFrameHelp.cpp).
    void AppendUnitsMenu(wxMenu& viewMenu);
    void BindHelpAndUnitCommands();
    void OnTimeUnit(wxCommandEvent& event);
    void OnHelpFigures(wxCommandEvent& event);

    void OnCloseWindow(wxCloseEvent& event);
    // Runs the command of a menu accelerator before the focused control can
    // take the key.
    void OnCharHook(wxKeyEvent& event);

    // What Run profile asked for, kept for Run again.
    struct RunSettings {
        int ticks = 0;
        bool repeat = false;
        int delaySeconds = 0;
    };
    // Starts the worker for those settings, unless one runs.
    void StartProfiling(const RunSettings& settings);

    // The profiling worker's body, on its own thread: one run of the capture
    // loop on the frame's connection, reporting through queued events.
    void RunProfileWorker(int ticks, bool repeat, int delaySeconds);
    // The worker's events, on the GUI thread.
    void OnProfileProgress(wxThreadEvent& event);
    void OnProfileCaptured(wxThreadEvent& event);
    void OnProfileFinished(wxThreadEvent& event);
    // The measurement without rendering's worker body and its last event.
    void BindNoRenderEvents();
    void RunNoRenderWorker(EngineOrigin origin, int ticks);
    void OnNoRenderFinished(wxThreadEvent& event);
    // Shows the progress strip in place of the summary panel for a capture of
    // the given length.
    void ShowProgressStrip(int ticks);
    // Status field 1: what the last exchange showed of the connection.
    void ShowConnectionStatus();

    // Runs Kill Percentage (with a percentage) or Kill All and reports the
    // outcome in an error box or the status line.
    // The command runs on a thread of its own (killWorker) while the window
    // goes on answering; OnKillFinished shows its outcome.
    void KillAgents(const Classifier& classifier, std::optional<std::uint32_t> percentage, const EngineOrigin& target);
    void OnKillFinished(wxThreadEvent& event);
    // Stop while a kill runs: the window stops waiting for it (the engine may
    // still carry it out); its outcome still goes to the status line.
    void StopWaitingForKill();
    // Says so and returns true when a kill is still running.
    bool KillStillRunning();

    std::shared_ptr<const ProfileReport> report = std::make_shared<const ProfileReport>();  // never null

    // Created in the constructor; the worker uses it until the frame has
    // joined it, so it is destroyed after the join.
    std::unique_ptr<GameConnection> connection;
    // How the connection reaches the engine: kept in the settings, chosen in
    // the Connection settings dialog.
    RoveraviDirezudada::ConnectionKind connectionKind = RoveraviDirezudada::ConnectionKind::SharedMemory;

    // The profiling worker and its stop flag: only the GUI thread starts and
    // joins the worker and writes the flag.
    std::thread worker;
    std::atomic<bool> stopRequested{false};
    int workerSpeedUp = 1;
    // The settings of the last profile started; none before the first.
    std::optional<RunSettings> lastRun;
    ConnectionStatus connectionStatus;
    ReplaceFileFaults saveFaults;

    wxPanel* progressPanel = nullptr;
    wxStaticText* progressLabel = nullptr;
    wxGauge* progressGauge = nullptr;

    wxInfoBar* loadNotice = nullptr;
    std::vector<std::string> loadWarnings;
    SummaryPanel* summaryPanel = nullptr;
    wxNotebook* notebook = nullptr;
    TableView* tablePage = nullptr;
    PieChartPanel* piePage = nullptr;
    BarChartPanel* barPage = nullptr;
    TreemapPanel* treemapPage = nullptr;
    ScatterPanel* scatterPage = nullptr;
    HistoryPanel* historyPage = nullptr;
    FindingsPanel* findingsPage = nullptr;
    std::string lastRenderingMeasurement;
    // The timer rates of the classifiers whose scripts were looked at, for
    // the findings of timers every tick (OrvantaFrameFindings.cpp).
    TimerRatesSeen timerRatesSeen;
    void RememberTimerRates(const ClassifierScripts& scripts, const std::string& name);
    // How each notebook page draws itself, in the notebook's order.
    std::vector<IPageDrawing*> pageDrawings;
    // The table's filters changed while no chart page was in view.
    bool chartPagesStale = false;
    // The part of the report the chart pages show, kept while the table's
    // filters leave the same rows.
    ChartPartCache chartParts;

    wxString lastOpenDir;
    wxString lastSaveDir;
    // True once the status line has said the settings can't be saved, so the
    // exit doesn't say it again.
    bool settingsProblemShown = false;

    std::vector<std::pair<std::weak_ptr<const ProfileReport>, EngineOrigin>> origins;

    std::shared_ptr<DiagnosticRing> diagnosticLog;

    // The kill command's thread: one at a time, joined when its outcome
    // arrives or the frame closes. The flags are the GUI thread's alone.
    std::thread killWorker;
    bool killAbandoned = false;   // the user stopped waiting for it
    bool killShowsStrip = false;  // it showed the progress strip (no capture ran)
    // The running kill, for its outcome's texts.
    wxString killTitle;
    std::string killKey;
    bool killPercentage = false;
    std::string killGame;

    std::unique_ptr<FrameBaseline> baseline;
    std::unique_ptr<FrameHistory> history;
    std::unique_ptr<FrameRecentFiles> recentFiles;

    // The Edit menu's copy commands and the rows they take (OrvantaFrameCopy.cpp).
    void AppendEditCopyCommands(wxMenu& menu);
    std::vector<long> RowsToCopy() const;

    // Modal dialogs' icon and the hover cards' closing (OrvantaFrameConventions.cpp).
    void FollowDesktopConventions();
    std::unique_ptr<DialogConventions> dialogConventions;

    // The stored client size (DIPs) and the size the frame opened with, which
    // decide what closing keeps (OrvantaFrameSettings.cpp).
    std::optional<ClientSize> storedClientSize;
    ClientSize givenClientSize;
    bool givenLimited = false;
    TimeUnit chosenTimeUnit{};  // base ticks until the settings say otherwise
    // Profile > Watch (OrvantaFrameWatch.cpp): its worker joins before the
    // connection goes. A capture of the frame's takes the profiler's turn
    // from it, and gives it back when the worker has been joined.
    bool TakeProfilerTurn();
    void GiveBackProfilerTurn();
    std::unique_ptr<FrameWatch> watch;
    WatchPanel* watchPage = nullptr;
    // The changes that undo and the row actions (OrvantaFrameRemedies.cpp).
    void BindRemedyCommands();
    // The Edit > Undo item names the record's newest change, or is disabled.
    void RefreshUndoItem();
    // The Agents menu's items follow the table's selection.
    void RefreshAgentsMenu();
    // The table row the Agents menu acts on; none without a single one.
    std::optional<Classifier> SelectedClassifier() const;
    // The row of the report on display for a classifier, if it has one.
    std::optional<ClassifierStats> ShownRow(const Classifier& classifier) const;
    // Pause or Slow timer on the engine the report came from.
    void ApplyWorldChange(const Classifier& classifier, WorldChangeKind kind, std::int32_t factor);
    // Marks the report on display as taken before this change, and offers to
    // capture again; the marks go when another report is shown.
    void NoteWorldChange(const std::string& note);
    void UpdateChangeNotice();
    // The row menu of the table's selected row, from the keyboard.
    void OpenRowMenuFromKeyboard();

    std::string changesRecordPath;
    std::weak_ptr<const ProfileReport> changedReport;
    std::vector<std::string> changeNotes;
    wxInfoBar* changeNotice = nullptr;
    std::int32_t lastSlowFactor = 2;
    std::uint32_t killPercentValue = 0;  // the running Kill Percentage's
};

}  // namespace Orvanta
