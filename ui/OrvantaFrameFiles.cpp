// File > Open CSV and File > Save As.

#include "report/ReportWriter.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <string>

namespace {

// Writes the whole text as bytes, creating or truncating the file.
bool WriteWholeFile(const wxString& path, const std::string& text)
{
    // The toolkit would report a failure in a log window; the caller says it
    // in its own words.
    const wxLogNull quiet;
    wxFile file;
    if (!file.Create(path, true)) {
        return false;
    }
    const bool written = text.empty() || file.Write(text.data(), text.size()) == text.size();
    return file.Close() && written;
}

}  // namespace

void OrvantaFrame::OnOpenCsv(wxCommandEvent&)
{
    const std::optional<wxString> chosen =
        Prompts().ChooseFile(this, "Open Orvanta CSV", lastOpenDir, wxString(),
                             "Orvanta CSV (*.csv)|*.csv|All files|*.*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!chosen) {
        return;
    }
    lastOpenDir = wxFileName(*chosen).GetPath(wxPATH_GET_VOLUME);
    LoadCsvFile(*chosen);
}

void OrvantaFrame::OnSaveAs(wxCommandEvent&)
{
    if (Report().classifiers.empty()) {
        Prompts().ShowMessage(this, "Open a profile or capture one before saving.", "Orvanta",
                              wxOK | wxICON_INFORMATION);
        return;
    }

    const std::optional<wxString> chosen =
        Prompts().ChooseFile(this, "Save profile as CSV", lastSaveDir, "profile.csv", "Orvanta CSV (*.csv)|*.csv",
                             wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!chosen) {
        return;
    }
    const wxString& path = *chosen;
    lastSaveDir = wxFileName(path).GetPath(wxPATH_GET_VOLUME);

    const std::string text = FormatProfileReportCsv(Report());
    // A file that can't be opened, or a write that doesn't complete (a full
    // disk, say), is reported; only a complete file counts as saved.
    if (!WriteWholeFile(path, text)) {
        Prompts().ShowMessage(this, wxString::Format("Couldn't save the profile to \"%s\".", path), "Orvanta",
                              wxOK | wxICON_ERROR);
        return;
    }
    SetStatusText(wxString::Format("Saved %s", path), 0);
}
