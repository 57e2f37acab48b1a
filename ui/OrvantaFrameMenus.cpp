// The menu bar: four menus, their items with ids and accelerators, and the
// bindings of the eight commands.

#include "app/Theme.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"

#include <wx/menu.h>

void OrvantaFrame::BuildMenuBar()
{
    auto* fileMenu = new wxMenu;
    fileMenu->Append(wxID_OPEN, "&Open CSV...\tCtrl-O");
    fileMenu->Append(wxID_SAVEAS, "Save &As...\tCtrl-Shift-S");
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, "E&xit");

    auto* profileMenu = new wxMenu;
    profileMenu->Append(ID_RUN_PROFILE, "&Run profile...\tCtrl-R");
    profileMenu->Append(ID_STOP_PROFILE, "&Stop\tCtrl-.");
    profileMenu->AppendSeparator();
    profileMenu->Append(ID_CONNECTION_SETTINGS, "&Connection settings...");

    auto* viewMenu = new wxMenu;
    viewMenu->AppendCheckItem(ID_DARK_MODE, "&Dark mode");

    auto* helpMenu = new wxMenu;
    helpMenu->Append(wxID_ABOUT, "&About Orvanta...");

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(profileMenu, "&Profile");
    menuBar->Append(viewMenu, "&View");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);

    menuBar->Check(ID_DARK_MODE, IsDarkMode());
    // Enabled only while a worker runs and no stop was asked for.
    menuBar->Enable(ID_STOP_PROFILE, false);
}

void OrvantaFrame::BindMenuCommands()
{
    Bind(wxEVT_MENU, &OrvantaFrame::OnOpenCsv, this, wxID_OPEN);
    Bind(wxEVT_MENU, &OrvantaFrame::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &OrvantaFrame::OnExit, this, wxID_EXIT);
    Bind(wxEVT_MENU, &OrvantaFrame::OnRunProfile, this, ID_RUN_PROFILE);
    Bind(wxEVT_MENU, &OrvantaFrame::OnStopProfile, this, ID_STOP_PROFILE);
    Bind(wxEVT_MENU, &OrvantaFrame::OnConnectionSettings, this, ID_CONNECTION_SETTINGS);
    Bind(wxEVT_MENU, &OrvantaFrame::OnToggleDarkMode, this, ID_DARK_MODE);
    Bind(wxEVT_MENU, &OrvantaFrame::OnAbout, this, wxID_ABOUT);
}

void OrvantaFrame::OnExit(wxCommandEvent&)
{
    // Not forced: the close handler runs and saves the settings.
    Close(false);
}
