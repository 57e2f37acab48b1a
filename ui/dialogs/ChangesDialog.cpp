/*
 * Lists recorded changes and undoes them through two callbacks handed in by the caller, one that
 * reads the record and one that undoes a single change. Reload fills the vector and the list
 * control in the same order, so a row's index is also the index of its change. UndoSelected relies
 * on that to turn the selection into a change, and reloads afterwards because the undo may have
 * altered the record. Both paths end in UpdateButtons, which keeps the Undo button in step with
 * what is listed.
 */
#include "ui/dialogs/ChangesDialog.h"

#include "capture/EngineText.h"
#include "common/WxUtf8.h"
#include "ui/logic/RemedyTexts.h"
#include "views/ChartStyle.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

namespace Orvanta {

ChangesDialog::ChangesDialog(wxWindow* parent, Load loadRecord, Undo undoChange)
    : wxDialog(parent, wxID_ANY, "Changes Made to This World", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      load(std::move(loadRecord)),
      undo(std::move(undoChange))
{
    const int margin = DipScale(12, this);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    auto* hint = new wxStaticText(this, wxID_ANY,
                                  "The pauses and slowed timers Orvanta and orvanta-cli made, newest first. "
                                  "Undo gives the agents still alive their old values back.");
    hint->Wrap(FromDIP(760));
    topSizer->Add(hint, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(780, 220)), wxLC_REPORT | wxLC_SINGLE_SEL);
    list->AppendColumn("When", wxLIST_FORMAT_LEFT, FromDIP(180));
    list->AppendColumn("Game / world", wxLIST_FORMAT_LEFT, FromDIP(240));
    list->AppendColumn("Change", wxLIST_FORMAT_LEFT, FromDIP(270));
    list->AppendColumn("Agents", wxLIST_FORMAT_RIGHT, FromDIP(70));
    topSizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);

    outcome = new wxStaticText(this, wxID_ANY, wxEmptyString);
    topSizer->Add(outcome, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    undoButton = new wxButton(this, wxID_UNDO, "&Undo");
    auto* close = new wxButton(this, wxID_CLOSE, "Close");
    buttons->Add(undoButton, 0);
    buttons->AddStretchSpacer();
    buttons->Add(close, 0);
    topSizer->Add(buttons, 0, wxEXPAND | wxALL, margin);

    undoButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UndoSelected(); });
    // Double-click or Enter on a row takes the same path as the button. UndoSelected checks for
    // itself that there is something to undo, as this path does not depend on the button being
    // enabled.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { UndoSelected(); });
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); });
    SetEscapeId(wxID_CLOSE);
    close->SetDefault();

    // Reload writes to the list, the outcome text and the Undo button, so it has to come after all
    // three exist.
    Reload();
    SetSizerAndFit(topSizer);
    list->SetFocus();
    Centre(wxBOTH);
}

void ChangesDialog::Reload()
{
    changes.clear();
    list->DeleteAllItems();
    // With no load callback the dialog shows an empty record rather than a read error.
    const ChangesRecordParse record = load ? load() : ChangesRecordParse{true, {}, {}};
    if (!record.ok) {
        outcome->SetLabel(Wx::FromUtf8("The record of changes can't be read: " + record.error));
        UpdateButtons();
        return;
    }
    // Reversed on the way in: changes recorded as A, B, C are listed as C, B, A.
    changes.assign(record.changes.rbegin(), record.changes.rend());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const WorldChange& change = changes[i];
        const long item = list->InsertItem(static_cast<long>(i), Wx::FromUtf8(ChangeTimeText(change.when)));
        list->SetItem(item, 1,
                      Wx::FromUtf8(EngineTextForMessage(change.game) + " / " + EngineTextForMessage(change.world)));
        list->SetItem(item, 2, Wx::FromUtf8(DescribeChange(change)));
        list->SetItem(item, 3, std::to_string(change.agents.size()));
    }
    // The first row is selected so that Undo has a visible target. For an empty record the
    // sentence fills only a blank outcome and leaves a text already there alone.
    if (!changes.empty()) {
        list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    } else if (outcome->GetLabel().empty()) {
        outcome->SetLabel("No changes have been made.");
    }
    UpdateButtons();
}

bool ChangesDialog::UndoSelected()
{
    if (changes.empty() || !undo) {
        return false;
    }
    // GetNextItem gives -1 when no row is selected. That falls back to row 0, the newest change,
    // which exists because the empty case has already returned.
    long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected < 0 || static_cast<std::size_t>(selected) >= changes.size()) {
        selected = 0;
    }
    std::string text;
    // The change is passed by reference into the vector that Reload clears, so the undo must
    // finish first. Its text is set after Reload so that it is what the user ends up reading.
    const bool done = undo(changes[static_cast<std::size_t>(selected)], text);
    Reload();
    outcome->SetLabel(Wx::FromUtf8(text));
    // Wrap breaks the label's current text into lines, so it follows SetLabel, and Layout then
    // makes room for the new height.
    outcome->Wrap(FromDIP(780));
    Layout();
    return done;
}

void ChangesDialog::UpdateButtons()
{
    undoButton->Enable(!changes.empty() && undo);
}

}  // namespace Orvanta
