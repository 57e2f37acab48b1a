// The notes on History's runs: the user's own, written in a small dialog, and
// the program's, for the changes it made to a world before the next run
// captured from it.

#include "common/WxUtf8.h"
#include "report/ReportHistory.h"
#include "ui/FrameHistory.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "views/DisplayText.h"

#include <wx/datetime.h>
#include <wx/textdlg.h>

#include <cstddef>
#include <optional>
#include <string>

namespace Orvanta {

namespace {

// Long enough for a few paragraphs (in bytes of UTF-8); the card shows the
// first lines. A multi-line box has no limit of its own on every toolkit.
constexpr std::size_t kNoteLengthAtMost = 8000;

std::string RunName(const ProfileReport& run)
{
    std::string name;
    if (run.capturedAt) {
        const wxDateTime at(wxLongLong(run.capturedAt->time_since_epoch().count()));
        name = "the run of " + Orvanta::Wx::ToUtf8(at.Format("%Y-%m-%d %H:%M:%S", wxDateTime::Local));
    } else {
        name = "this run";
    }
    if (!run.source.empty()) {
        name += " (" + run.source + ")";
    }
    return name;
}

// The note as typed, without the blank lines and blanks it ends with, and
// with Windows line ends as plain ones.
std::string CleanNote(std::string note)
{
    std::string clean;
    clean.reserve(note.size());
    for (std::size_t i = 0; i < note.size(); ++i) {
        if (note[i] == '\r' && i + 1 < note.size() && note[i + 1] == '\n') {
            continue;
        }
        clean += note[i] == '\r' ? '\n' : note[i];
    }
    if (clean.size() > kNoteLengthAtMost) {
        // Cut before a UTF-8 sequence's first byte, not inside it.
        std::size_t cut = kNoteLengthAtMost;
        while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        clean.resize(cut);
    }
    while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\n' || clean.back() == '\t')) {
        clean.pop_back();
    }
    return clean;
}

}  // namespace

void OrvantaFrame::EditRunNote(std::uint64_t runId)
{
    const ReportHistory& runs = History().Runs();
    const std::optional<std::size_t> index = runs.IndexOf(runId);
    if (!index) {
        return;
    }
    const std::string name = RunName(runs.Report(*index));
    wxTextEntryDialog dialog(this, DisplayText("Note on " + name + ":"), "Run note",
                             Orvanta::Wx::FromUtf8(runs.Note(*index)), wxOK | wxCANCEL | wxCENTRE | wxTE_MULTILINE);
    if (Prompts().ShowModal(dialog) != wxID_OK) {
        return;
    }
    const std::string note = CleanNote(Orvanta::Wx::ToUtf8(dialog.GetValue()));
    if (!History().SetNote(runId, note)) {
        SetStatusText("The run has left the history: its note wasn't kept.", 0);
        return;
    }
    SetStatusText(DisplayText(note.empty() ? "Note removed from " + name + "." : "Note kept on " + name + "."), 0);
}

void OrvantaFrame::NoteChangeForNextRun(const std::string& note)
{
    // The world of the capture on display, when it came from an engine; a
    // change made from a file's report goes on whichever run comes next.
    const ProfileReport& shown = Report();
    const std::string world = OriginOf(shown) ? shown.source : std::string();
    History().QueueChangeNote(world, note);
}

}  // namespace Orvanta
