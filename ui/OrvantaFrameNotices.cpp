// The notice above the pages that a file was read with warnings, and the
// details it opens.

#include "common/WxUtf8.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/ReportNotices.h"

#include <wx/infobar.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace Orvanta {

namespace {

using Orvanta::Wx::FromUtf8;

constexpr int detailsButtonId = wxID_HIGHEST + 41;

}  // namespace

void OrvantaFrame::BuildLoadNotice(wxBoxSizer& frameSizer)
{
    loadNotice = new wxInfoBar(this, wxID_ANY);
    loadNotice->SetName("load_notice");
    loadNotice->AddButton(detailsButtonId, "Details...");
    loadNotice->Bind(wxEVT_BUTTON, &OrvantaFrame::OnLoadNoticeDetails, this, detailsButtonId);
    frameSizer.Add(loadNotice, 0, wxEXPAND);
}

void OrvantaFrame::ShowLoadWarnings(const std::vector<std::string>& warnings)
{
    loadWarnings = warnings;
    if (warnings.empty()) {
        ClearLoadNotice();
        return;
    }
    SetStatusText(GetStatusBar()->GetStatusText(0) + FromUtf8(LoadWarningsNote(warnings.size())), 0);
    loadNotice->ShowMessage(FromUtf8(LoadWarningsSummary(warnings)), wxICON_WARNING);
}

void OrvantaFrame::ClearLoadNotice()
{
    if (loadNotice != nullptr && loadNotice->IsShown()) {
        loadNotice->Dismiss();
    }
}

void OrvantaFrame::OnLoadNoticeDetails(wxCommandEvent&)
{
    // The notice stays up: the user may want to look again.
    Prompts().ShowMessage(this,
                          "The file was read, with these warnings:\n\n" + FromUtf8(LoadWarningsDetails(loadWarnings)),
                          "Orvanta", wxOK | wxICON_WARNING);
}

}  // namespace Orvanta
