#include "ui/FrameRecentFiles.h"

#include "common/WxUtf8.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsMigration.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/RecentFiles.h"

#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace Orvanta {

namespace {

static_assert(ID_RECENT_FILE_LAST - ID_RECENT_FILE_FIRST + 1 == static_cast<int>(recentFileCapacity));

// Puts the store in the file history's group while it reads or writes there.
class RecentFilesGroup {
public:
    explicit RecentFilesGroup(wxConfigBase& store) : config(store), before(store.GetPath())
    {
        config.SetPath(wxString("/") + SettingsKeys::recentFilesGroup);
    }
    ~RecentFilesGroup() { config.SetPath(before); }

    RecentFilesGroup(const RecentFilesGroup&) = delete;
    RecentFilesGroup& operator=(const RecentFilesGroup&) = delete;

private:
    wxConfigBase& config;
    wxString before;
};

}  // namespace

FrameRecentFiles::FrameRecentFiles(OrvantaFrame& owner)
    : frame(owner), history(recentFileCapacity, ID_RECENT_FILE_FIRST)
{}

void FrameRecentFiles::Install(wxMenu& submenu)
{
    Load();
    menu = &submenu;
    RebuildMenu();
    frame.Bind(wxEVT_MENU, &FrameRecentFiles::OnRecentFile, this, ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Clear(); }, ID_CLEAR_RECENT_FILES);
}

void FrameRecentFiles::Load()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) {
        return;
    }
    {
        WxConfigSettingsStore store(*config);
        MoveLegacyRecentFiles(store, recentFileCapacity);
    }
    const RecentFilesGroup group(*config);
    history.Load(*config);
}

void FrameRecentFiles::Save()
{
    if (wxConfigBase* config = wxConfigBase::Get(); config != nullptr) {
        {
            const RecentFilesGroup group(*config);
            history.Save(*config);
        }
        config->Flush();
    }
}

std::vector<std::string> FrameRecentFiles::Paths() const
{
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < history.GetCount(); ++i) {
        paths.push_back(Orvanta::Wx::ToUtf8(history.GetHistoryFile(i)));
    }
    return paths;
}

void FrameRecentFiles::RebuildMenu()
{
    if (menu == nullptr) {
        return;
    }
    while (menu->GetMenuItemCount() > 0) {
        menu->Destroy(menu->FindItemByPosition(0));
    }
    const std::vector<std::string> paths = Paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        menu->Append(ID_RECENT_FILE_FIRST + static_cast<int>(i), wxString::FromUTF8(RecentFileMenuLabel(i, paths[i])));
    }
    if (paths.empty()) {
        menu->Append(ID_RECENT_FILE_FIRST, "(none)")->Enable(false);
    } else {
        menu->AppendSeparator();
        menu->Append(ID_CLEAR_RECENT_FILES, "&Clear the list");
    }
}

void FrameRecentFiles::FileOpened(const wxString& path)
{
    history.AddFileToHistory(path);
    Save();
    RebuildMenu();
}

void FrameRecentFiles::Clear()
{
    while (history.GetCount() > 0) {
        history.RemoveFileFromHistory(0);
    }
    Save();
    RebuildMenu();
}

void FrameRecentFiles::Open(std::size_t index)
{
    if (index >= history.GetCount()) {
        return;
    }
    const wxString path = history.GetHistoryFile(index);
    if (!wxFileName::FileExists(path)) {
        history.RemoveFileFromHistory(index);
        Save();
        RebuildMenu();
        Prompts().ShowMessage(&frame, wxString::FromUTF8(RecentFileMissingMessage(Orvanta::Wx::ToUtf8(path))),
                              "Orvanta", wxOK | wxICON_INFORMATION);
        return;
    }
    // A file read adds itself at the top.
    frame.LoadCsvFileGuarded(path);
}

void FrameRecentFiles::OnRecentFile(wxCommandEvent& event)
{
    Open(static_cast<std::size_t>(event.GetId() - ID_RECENT_FILE_FIRST));
}

}  // namespace Orvanta
