#include "ui/FrameRecentFiles.h"

#include "common/WxUtf8.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"

#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <optional>
#include <string>

namespace Orvanta {

namespace {

std::optional<std::string> ReadSetting(const char* key)
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) {
        return std::nullopt;
    }
    WxConfigSettingsStore store(*config);
    std::string value;
    if (!store.ReadString(std::string("/") + key, value)) {
        return std::nullopt;
    }
    return value;
}

void WriteSetting(const char* key, const std::string& value)
{
    if (wxConfigBase* config = wxConfigBase::Get(); config != nullptr) {
        WxConfigSettingsStore store(*config);
        store.WriteString(std::string("/") + key, value);
        store.Flush();
    }
}

}  // namespace

FrameRecentFiles::FrameRecentFiles(OrvantaFrame& owner) : frame(owner) {}

void FrameRecentFiles::Install(wxMenu& submenu)
{
    if (const std::optional<std::string> stored = ReadSetting(RecentFiles::settingsKey)) {
        recent = RecentFiles::FromSetting(*stored);
    }
    menu = &submenu;
    RebuildMenu();
    frame.Bind(wxEVT_MENU, &FrameRecentFiles::OnRecentFile, this, ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST);
    frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            recent.Clear();
            Save();
            RebuildMenu();
        },
        ID_CLEAR_RECENT_FILES);
}

void FrameRecentFiles::RebuildMenu()
{
    if (menu == nullptr) {
        return;
    }
    while (menu->GetMenuItemCount() > 0) {
        menu->Destroy(menu->FindItemByPosition(0));
    }
    const std::vector<std::string>& paths = recent.Paths();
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

void FrameRecentFiles::Save()
{
    WriteSetting(RecentFiles::settingsKey, recent.ToSetting());
}

void FrameRecentFiles::FileOpened(const wxString& path)
{
    recent.Add(Orvanta::Wx::ToUtf8(path));
    Save();
    RebuildMenu();
}

void FrameRecentFiles::Open(std::size_t index)
{
    if (index >= recent.Paths().size()) {
        return;
    }
    const std::string path = recent.Paths()[index];
    const wxString shown = wxString::FromUTF8(path);
    if (!wxFileName::FileExists(shown)) {
        recent.Remove(path);
        Save();
        RebuildMenu();
        Prompts().ShowMessage(&frame, wxString::FromUTF8(RecentFileMissingMessage(path)), "Orvanta",
                              wxOK | wxICON_INFORMATION);
        return;
    }
    // A file read adds itself at the top.
    frame.LoadCsvFile(shown);
}

void FrameRecentFiles::OnRecentFile(wxCommandEvent& event)
{
    Open(static_cast<std::size_t>(event.GetId() - ID_RECENT_FILE_FIRST));
}

}  // namespace Orvanta
