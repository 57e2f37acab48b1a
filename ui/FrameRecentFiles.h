#pragma once

#include <wx/filehistory.h>
#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

class wxCommandEvent;
class wxMenu;

namespace Orvanta {

class OrvantaFrame;

// File > Open Recent: the CSV files opened last, newest first, in the
// toolkit's file history (kept in the settings store), and the submenu that
// lists them.
class FrameRecentFiles {
public:
    explicit FrameRecentFiles(OrvantaFrame& frame);

    FrameRecentFiles(const FrameRecentFiles&) = delete;
    FrameRecentFiles& operator=(const FrameRecentFiles&) = delete;

    // Reads the kept list (moving a list kept the old way first), fills the
    // submenu (which the menu bar holds) and binds its commands.
    void Install(wxMenu& submenu);

    // A CSV file was read and shown: it goes to the top of the list.
    void FileOpened(const wxString& path);
    // Opens entry index; one that no longer exists is dropped with a message.
    void Open(std::size_t index);
    void Clear();

    // The list, newest first (UTF-8).
    std::vector<std::string> Paths() const;

private:
    void RebuildMenu();
    void Load();
    void Save();
    void OnRecentFile(wxCommandEvent& event);

    OrvantaFrame& frame;
    wxFileHistory history;
    wxMenu* menu = nullptr;
};

}  // namespace Orvanta
