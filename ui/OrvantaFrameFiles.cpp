// File > Open CSV and File > Save As.

#include "platform/ReplaceFile.h"
#include "common/WxUtf8.h"
#include "report/ReportWriter.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <new>
#include <string>

namespace Orvanta {

namespace {

// Where a file dialog starts: the folder used last, else the user's documents
// folder (never the working folder, which for a program started from the
// desktop is anywhere).
wxString StartingFolder(const wxString& lastUsed)
{
    return lastUsed.empty() ? wxStandardPaths::Get().GetDocumentsDir() : lastUsed;
}

}  // namespace

void OrvantaFrame::OnOpenCsv(wxCommandEvent&)
{
    const std::optional<wxString> chosen =
        Prompts().ChooseFile(this, "Open Orvanta CSV", StartingFolder(lastOpenDir), wxString(),
                             "Orvanta CSV (*.csv)|*.csv|All files|*.*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!chosen) {
        return;
    }
    lastOpenDir = wxFileName(*chosen).GetPath(wxPATH_GET_VOLUME);
    LoadCsvFileGuarded(*chosen);
}

bool OrvantaFrame::LoadCsvFileGuarded(const wxString& path)
{
    try {
        return LoadCsvFile(path);
    } catch (const std::bad_alloc&) {
        // The reader builds the new report apart from the one on display, so
        // that one is untouched.
        Prompts().ShowMessage(this,
                              wxString::Format("Couldn't open \"%s\".\n\nThe file is too large for the memory there "
                                               "is.",
                                               path),
                              "Orvanta", wxOK | wxICON_ERROR);
        return false;
    }
}

void OrvantaFrame::OnSaveAs(wxCommandEvent&)
{
    if (Report().classifiers.empty()) {
        Prompts().ShowMessage(this, "Open a profile or capture one before saving.", "Orvanta",
                              wxOK | wxICON_INFORMATION);
        return;
    }

    const std::optional<wxString> chosen =
        Prompts().ChooseFile(this, "Save profile as CSV", StartingFolder(lastSaveDir), "profile.csv",
                             "Orvanta CSV (*.csv)|*.csv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!chosen) {
        return;
    }
    const wxString& path = *chosen;
    lastSaveDir = wxFileName(path).GetPath(wxPATH_GET_VOLUME);

    // The old file stays whole until the new one is completely on the disk:
    // a write that fails part-way (a full disk, say) loses nothing.
    ReplaceFileResult saved;
    try {
        const std::string text = FormatProfileReportCsv(Report());
        saved = ReplaceFileContents(Orvanta::Wx::ToUtf8(path), text, saveFaults);
    } catch (const std::bad_alloc&) {
        saved = ReplaceFileResult{false, "There isn't enough memory to write it."};
    }
    if (!saved.ok) {
        Prompts().ShowMessage(this,
                              wxString::Format("Couldn't save the profile to \"%s\".", path) + "\n\n" +
                                  Orvanta::Wx::FromUtf8(saved.reason),
                              "Orvanta", wxOK | wxICON_ERROR);
        return;
    }
    SetStatusText(wxString::Format("Saved %s", path), 0);
}

}  // namespace Orvanta
