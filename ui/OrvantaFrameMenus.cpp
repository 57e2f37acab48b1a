// The menu bar: four menus, every item with its id and accelerator, and the
// bindings of the frame's own commands (the baseline, history and recent files
// bind theirs).

#include "common/Theme.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "ui/FrameWatch.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"

#include <wx/menu.h>

namespace Orvanta {

namespace {

// A menu item with no help string. The toolkit gives items with stock ids a
// help string of its own, which would replace the status line's message while
// the menu is open.
class PlainMenuItem : public wxMenuItem {
public:
    PlainMenuItem(wxMenu* menu, int id, const wxString& label, wxItemKind kind)
        : wxMenuItem(menu, id, label, wxString(), kind)
    {
        m_help.clear();
    }
};

void Append(wxMenu& menu, int id, const wxString& label, wxItemKind kind = wxITEM_NORMAL)
{
    menu.Append(new PlainMenuItem(&menu, id, label, kind));
}

}  // namespace

void OrvantaFrame::BuildMenuBar()
{
    auto* fileMenu = new wxMenu;
    Append(*fileMenu, wxID_OPEN, "&Open CSV...\tCtrl+O");
    // Filled by the recent files.
    fileMenu->Append(ID_OPEN_RECENT, "Open &Recent", new wxMenu);
    Append(*fileMenu, wxID_SAVEAS, "Save &As...\tCtrl+Shift+S");
    fileMenu->AppendSeparator();
    Append(*fileMenu, ID_COMPARE_WITH, "Compare &with...\tCtrl+Shift+O");
    Append(*fileMenu, ID_USE_AS_BASELINE, "&Use as baseline");
    Append(*fileMenu, ID_CLEAR_BASELINE, "C&lear baseline");
    fileMenu->AppendSeparator();
    Append(*fileMenu, ID_SAVE_HISTORY, "Save &history...");
    Append(*fileMenu, ID_OPEN_HISTORY, "Open histor&y...");
    Append(*fileMenu, ID_EXPORT_IMAGE, "Export &image...\tCtrl+E");
    fileMenu->AppendSeparator();
    Append(*fileMenu, wxID_EXIT, "E&xit");

    // Filled in by the remedies: Undo names the last change.
    auto* editMenu = new wxMenu;
    Append(*editMenu, ID_UNDO_CHANGE, "&Undo\tCtrl+Z");
    editMenu->AppendSeparator();
    Append(*editMenu, ID_SHOW_CHANGES, "C&hanges made to this world...");
    editMenu->AppendSeparator();
    AppendEditCopyCommands(*editMenu);
    editMenu->AppendSeparator();
    Append(*editMenu, ID_RUN_NOTE, "&Note on this run...");

    // The table's selected row: its context menu's actions.
    auto* agentsMenu = new wxMenu;
    Append(*agentsMenu, ID_AGENTS_SHOW_SCRIPTS, "&What it runs...");
    agentsMenu->AppendSeparator();
    Append(*agentsMenu, ID_AGENTS_PAUSE, "&Pause agents");
    Append(*agentsMenu, ID_AGENTS_SLOW_TIMER, "&Slow timer...");
    Append(*agentsMenu, ID_CAPTURE_AGAIN, "&Capture again");
    agentsMenu->AppendSeparator();
    Append(*agentsMenu, ID_AGENTS_KILL_ALL, "&Kill All...");
    Append(*agentsMenu, ID_AGENTS_KILL_PERCENTAGE, "Kill P&ercentage...");
    agentsMenu->AppendSeparator();
    Append(*agentsMenu, ID_AGENTS_ROW_MENU, "Row &menu...");

    auto* profileMenu = new wxMenu;
    Append(*profileMenu, ID_RUN_PROFILE, "&Run profile...\tCtrl+R");
    Append(*profileMenu, ID_RUN_AGAIN, "Run &again\tF5");
    Append(*profileMenu, ID_STOP_PROFILE, "&Stop\tCtrl+.");
    profileMenu->AppendSeparator();
    Append(*profileMenu, ID_CONNECTION_SETTINGS, "&Connection settings...");
    profileMenu->AppendSeparator();
    Append(*profileMenu, ID_WATCH, "&Watch\tCtrl+Shift+W", wxITEM_CHECK);
    Append(*profileMenu, ID_WATCH_SETTINGS, "Watch se&ttings...");

    auto* viewMenu = new wxMenu;
    Append(*viewMenu, ID_DARK_MODE, "&Dark mode", wxITEM_CHECK);
    AppendUnitsMenu(*viewMenu);
    // The pages' own entries go between the two separators as the pages are added.
    viewMenu->AppendSeparator();
    viewMenu->AppendSeparator();
#ifdef __WXGTK__
    // GTK takes no Tab accelerator: the keys reach the frame's key handler
    // and are named in the labels.
    Append(*viewMenu, ID_NEXT_PAGE, "&Next page (Ctrl+Tab)");
    Append(*viewMenu, ID_PREVIOUS_PAGE, "&Previous page (Ctrl+Shift+Tab)");
#else
    Append(*viewMenu, ID_NEXT_PAGE, "&Next page\tCtrl+Tab");
    Append(*viewMenu, ID_PREVIOUS_PAGE, "&Previous page\tCtrl+Shift+Tab");
#endif

    auto* helpMenu = new wxMenu;
    Append(*helpMenu, ID_HELP_FIGURES, "What the figures &mean\tF1");
    Append(*helpMenu, ID_DIAGNOSTICS, "&Diagnostics...");
    Append(*helpMenu, wxID_ABOUT, "&About Orvanta...");

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(editMenu, "&Edit");
    menuBar->Append(agentsMenu, "&Agents");
    menuBar->Append(profileMenu, "&Profile");
    menuBar->Append(viewMenu, "&View");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);

    menuBar->Check(ID_DARK_MODE, IsDarkMode());
    // Enabled only while a worker runs and no stop was asked for.
    menuBar->Enable(ID_STOP_PROFILE, false);
    // Enabled once a profile has been started.
    menuBar->Enable(ID_RUN_AGAIN, false);
}

void OrvantaFrame::BindMenuCommands()
{
    Bind(wxEVT_MENU, &OrvantaFrame::OnOpenCsv, this, wxID_OPEN);
    Bind(wxEVT_MENU, &OrvantaFrame::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &OrvantaFrame::OnExportImage, this, ID_EXPORT_IMAGE);
    Bind(wxEVT_MENU, &OrvantaFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &OrvantaFrame::OnRunProfile, this, ID_RUN_PROFILE);
    Bind(wxEVT_MENU, &OrvantaFrame::OnRunAgain, this, ID_RUN_AGAIN);
    Bind(wxEVT_MENU, &OrvantaFrame::OnStopProfile, this, ID_STOP_PROFILE);
    Bind(wxEVT_MENU, &OrvantaFrame::OnConnectionSettings, this, ID_CONNECTION_SETTINGS);
    Bind(wxEVT_MENU, &OrvantaFrame::OnToggleDarkMode, this, ID_DARK_MODE);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &OrvantaFrame::OnSystemColoursChanged, this);
    Bind(wxEVT_MENU, &OrvantaFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &OrvantaFrame::OnDiagnostics, this, ID_DIAGNOSTICS);
    baseline->BindCommands();
    history->BindCommands();
    BindHelpAndUnitCommands();
    BindPageCommands();
    watch->BindCommands();
}

void OrvantaFrame::OnExit(wxCommandEvent&)
{
    // Not forced: the close handler runs and saves the settings.
    Close(false);
}

}  // namespace Orvanta
