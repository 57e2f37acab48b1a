#pragma once

#include "ui/logic/RecentFiles.h"

#include <wx/string.h>

#include <cstddef>

class wxCommandEvent;
class wxMenu;

namespace Orvanta {

class OrvantaFrame;

// File > Open Recent: the CSV files opened last, kept in the settings store,
// and the submenu that lists them.
class FrameRecentFiles {
public:
    explicit FrameRecentFiles(OrvantaFrame& frame);

    FrameRecentFiles(const FrameRecentFiles&) = delete;
    FrameRecentFiles& operator=(const FrameRecentFiles&) = delete;

    // Reads the kept list, fills the submenu (which the menu bar holds) and
    // binds its commands.
    void Install(wxMenu& submenu);

    // A CSV file was read and shown: it goes to the top of the list.
    void FileOpened(const wxString& path);
    // Opens entry index; one that no longer exists is dropped with a message.
    void Open(std::size_t index);

    const RecentFiles& List() const { return recent; }

private:
    void RebuildMenu();
    void Save();
    void OnRecentFile(wxCommandEvent& event);

    OrvantaFrame& frame;
    RecentFiles recent;
    wxMenu* menu = nullptr;
};

}  // namespace Orvanta
