// File > Open CSV, Save As and Export image, and CSV files dropped on the
// window.

#include "common/PngImage.h"
#include "platform/ReplaceFile.h"
#include "common/WxUtf8.h"
#include "report/ReportWriter.h"
#include "ui/MemoryGuard.h"
#include "ui/EngineUnitsScope.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/ExportImageDialog.h"
#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/PageDrawing.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <functional>
#include <memory>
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

// Files dropped on a window of the frame go to one callback.
class CsvDropTarget final : public wxFileDropTarget {
public:
    explicit CsvDropTarget(std::function<bool(const std::vector<wxString>&)> dropped) : onDrop(std::move(dropped)) {}

    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        // The result goes back to wxWidgets as whether the drop was accepted.
        return onDrop(std::vector<wxString>(names.begin(), names.end()));
    }

private:
    std::function<bool(const std::vector<wxString>&)> onDrop;
};

bool IsCsvPath(const wxString& path)
{
    // Case doesn't matter, and only the last extension counts: "Run.CSV" passes, "run.csv.txt"
    // doesn't.
    return wxFileName(path).GetExt().Lower() == "csv";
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
    // Remembered before loading, so the next dialog starts here even if this file fails to open.
    // The volume flag keeps the drive: without it "C:\runs\a.csv" would give "\runs".
    lastOpenDir = wxFileName(*chosen).GetPath(wxPATH_GET_VOLUME);
    LoadCsvFileGuarded(*chosen);
}

// The way in for both the Open command and dropped files. Only running out of memory is caught
// here; any other exception passes through, and otherwise the result is LoadCsvFile's own.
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
    // A report without classifiers counts as nothing to save, so the user is told before being
    // asked for a file name.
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
    // Export image starts its file dialog in this folder too.
    lastSaveDir = wxFileName(path).GetPath(wxPATH_GET_VOLUME);

    // The old file stays whole until the new one is completely on the disk:
    // a write that fails part-way (a full disk, say) loses nothing.
    ReplaceFileResult saved;
    try {
        // The whole text is built before the file is touched, so running out of memory while
        // formatting leaves the old file as it was.
        const std::string text = FormatProfileReportCsv(Report());
        saved = ReplaceFileContents(Orvanta::Wx::ToUtf8(path), text, saveFaults);
    } catch (const std::bad_alloc&) {
        // Turned into an ordinary failed result, so that the one error box below serves both kinds
        // of failure.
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

// Draws the summary, the table's title band and the current page one below the other into a new
// bitmap. Layout is worked out in window pixels and the scale is applied once, on the context.
// Copying, exporting and the size shown in the export dialog all come from here, so a change to
// the layout reaches all three.
wxBitmap OrvantaFrame::RenderPageImage(double scale) const
{
    // A hidden summary has no height, and the parts below move up to the top.
    const wxSize summarySize = summaryPanel->IsShown() ? summaryPanel->GetClientSize() : wxSize(0, 0);
    const int selection = notebook->GetSelection();
    wxWindow* page = selection == wxNOT_FOUND ? nullptr : notebook->GetPage(static_cast<std::size_t>(selection));
    // pageDrawings runs parallel to the notebook's pages: the same index must mean the same page
    // in both. With no page selected, or a null entry, the page part is left out.
    IPageDrawing* drawing = page != nullptr ? pageDrawings[static_cast<std::size_t>(selection)] : nullptr;
    const wxSize pageSize = drawing != nullptr ? drawing->PictureSize(page->GetClientSize()) : wxSize(0, 0);

    // The table's picture says what it is of in a line of its own under the
    // summary, in the face the pages draw with (which the renderer's check,
    // on a scratch context, chooses).
    wxString title;
    const wxFont titleFont = ScaledUiFont(1.0).Bold();
    const int titlePad = DipScale(6, this);
    int titleHeight = 0;
    if (page != nullptr && page == tablePage) {
        // The title's height is needed before the real bitmap can be sized, so the text is
        // measured on a small throwaway one. If no context can be made for it, the title stays
        // empty and its band is dropped.
        wxBitmap scratch(8, 8, 24);
        wxMemoryDC scratchDc(scratch);
        if (std::unique_ptr<wxGraphicsContext> measure = ChartPage::CreateGraphicsContext(scratchDc)) {
            title = ChartPage::ChartText(TableTitleText());
            measure->SetFont(titleFont, *wxBLACK);
            double w = 0.0;
            double h = 0.0;
            measure->GetTextExtent(title.empty() ? wxString("Ag") : title, &w, &h);
            // Rounded up, with a pad above and below: a text height of 15.2 and a pad of 6 make a
            // band of 16 + 12 = 28.
            titleHeight = title.empty() ? 0 : static_cast<int>(std::ceil(h)) + 2 * titlePad;
        }
    }

    // The widest part sets the width and the heights add up: a summary of 800 by 100, a band of 28
    // and a page of 1200 by 600 make 1200 by 728. The floor of 1 keeps the bitmap's size valid
    // when there is nothing to show.
    const int width = std::max({summarySize.x, pageSize.x, 1});
    const int height = std::max(summarySize.y + titleHeight + pageSize.y, 1);

    // Adding 0.5 before the cast rounds to the nearest pixel: a width of 333 at scale 1.5 is 499.5
    // and becomes 500.
    wxBitmap bitmap(static_cast<int>(width * scale + 0.5), static_cast<int>(height * scale + 0.5), 24);
    wxMemoryDC dc(bitmap);
    ChartPage::ClearBackground(dc);
    std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
    if (!gc) {
        return bitmap;
    }
    // From here on all coordinates are unscaled; the context multiplies them, so text and lines
    // are drawn at the larger size instead of being stretched afterwards.
    gc->Scale(scale, scale);
    if (summarySize.y > 0) {
        if (width > summarySize.x) {
            // A picture wider than the window (all of the table's columns):
            // the summary's background runs on to its edge.
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground)));
            gc->DrawRectangle(summarySize.x, 0, width - summarySize.x, summarySize.y);
        }
        // The clip keeps the summary from drawing over its neighbours. It has to be popped before
        // the next part, since clips intersect and the parts below would otherwise vanish.
        gc->PushState();
        gc->Clip(0, 0, summarySize.x, summarySize.y);
        summaryPanel->Render(*gc, summarySize);
        gc->PopState();
    }
    if (titleHeight > 0) {
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground)));
        gc->DrawRectangle(0, summarySize.y, width, titleHeight);
        gc->PushState();
        gc->Clip(0, summarySize.y, width, titleHeight);
        gc->SetFont(titleFont, PaletteColour(ThemePalette::text));
        gc->DrawText(title, titlePad, summarySize.y + titlePad);
        gc->PopState();
    }
    if (drawing != nullptr) {
        gc->PushState();
        // The page draws from its own 0, 0. The move comes before the clip because the clip is
        // given in the moved coordinates.
        gc->Translate(0, summarySize.y + titleHeight);
        gc->Clip(0, 0, pageSize.x, pageSize.y);
        drawing->DrawPage(*gc, pageSize);
        gc->PopState();
    }
    gc->Flush();
    // The order matters: the context goes before the bitmap is taken out of the DC it draws on,
    // and the bitmap is taken out before anyone else uses it.
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

bool OrvantaFrame::ExportImage(const wxString& path, double scale)
{
    ReplaceFileResult written;
    const bool encoded = RunWithinMemory(*this, "Couldn't export the image to \"" + path + "\".", [&] {
        std::string png;
        {
            // The inner braces end this scope and free the bitmap and the image before the file is
            // written, leaving just the encoded bytes in memory.
            const EngineUnitsScope engineUnits(tablePage);
            const wxImage image = RenderPageImage(scale).ConvertToImage();
            if (image.IsOk()) {
                png = EncodePng(static_cast<std::size_t>(image.GetWidth()), static_cast<std::size_t>(image.GetHeight()),
                                image.GetData());
            }
        }
        // With no PNG to write, the file at the path isn't touched.
        if (!png.empty()) {
            written = ReplaceFileContents(Orvanta::Wx::ToUtf8(path), png);
        }
        // True even if the write failed: that outcome is in written, and is reported below with
        // its own reason.
        return true;
    });
    if (!encoded) {
        return false;
    }
    if (!written.ok) {
        wxString message = "Couldn't save the image to \"" + path + "\".";
        if (!written.reason.empty()) {
            message += "\n\n" + wxString::FromUTF8(written.reason);
        }
        Prompts().ShowMessage(this, message, "Orvanta", wxOK | wxICON_ERROR);
        return false;
    }
    SetStatusText("Exported " + path, 0);
    return true;
}

void OrvantaFrame::OnExportImage(wxCommandEvent&)
{
    // The page is rendered once just to learn its size at scale 1.0 for the dialog, and again at
    // the chosen scale when it is exported.
    wxSize size;
    if (!RunWithinMemory(*this, "Couldn't export the image.", [this, &size] {
            size = RenderPageImage(1.0).GetSize();
            return true;
        })) {
        return;
    }
    const int page = notebook->GetSelection();
    ExportImageDialog sizeDialog(
        this, page == wxNOT_FOUND ? wxString() : notebook->GetPageText(static_cast<std::size_t>(page)), size);
    if (Prompts().ShowModal(sizeDialog) != wxID_OK) {
        return;
    }
    const double scale = sizeDialog.Scale();
    const std::optional<wxString> path =
        Prompts().ChooseFile(this, "Export the page as an image", lastSaveDir, "orvanta.png", "PNG image (*.png)|*.png",
                             wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path) {
        return;
    }
    // The result isn't needed here, as ExportImage sets the status text or shows the error itself.
    ExportImage(*path, scale);
}

// Covers the frame, the summary, the notebook, the table's list and the pages present at the time
// of the call, so it belongs after the pages have been added.
void OrvantaFrame::SetDropTargets()
{
    const auto onDrop = [this](const std::vector<wxString>& paths) { return OpenDropped(paths); };
    std::vector<wxWindow*> targets = {this, summaryPanel, notebook, tablePage->List()};
    for (std::size_t i = 0; i < notebook->GetPageCount(); ++i) {
        targets.push_back(notebook->GetPage(i));
    }
    for (wxWindow* window : targets) {
        // A window owns and deletes its drop target, so each gets a new one; a shared object would
        // be deleted more than once. They all hold a copy of the same callback.
        window->SetDropTarget(new CsvDropTarget(onDrop));
    }
}

// Opens the first CSV among the paths and ignores the rest: "notes.txt", "a.csv", "b.csv" opens
// "a.csv". True means that a file was accepted, not that it loaded, since loading happens later;
// the lambda therefore holds its own copy of the path.
bool OrvantaFrame::OpenDropped(const std::vector<wxString>& paths)
{
    for (const wxString& path : paths) {
        if (IsCsvPath(path)) {
            // The drop ends before the file is read, so that an error box
            // doesn't hold up the drag source.
            CallAfter([this, path] { LoadCsvFileGuarded(path); });
            return true;
        }
    }
    if (!paths.empty()) {
        SetStatusText("Only CSV reports can be opened by dropping them on the window.", 0);
    }
    return false;
}

}  // namespace Orvanta
