/*
 * Inspects dialogs and sends them events, so that tests can check them without a user. The
 * mnemonic check walks the window tree, carrying one map of letters already taken and one list of
 * faults through the recursion. The placement functions turn a sizer item into a comparable value,
 * which the form grid check uses in turn. Button presses and check box clicks are events built by
 * hand and processed at once, while the modal helper queues its press before it enters the
 * blocking modal loop.
 */
#include "DialogInspection.h"

#include "views/ChartStyle.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <map>

namespace Orvanta {

namespace {

ItemPlacement PlacementOfItem(const wxSizerItem* item)
{
    if (item == nullptr) {
        return {};
    }
    return {item->GetProportion(), item->GetFlag(), item->GetBorder()};
}

// The mnemonic of a label, lower-cased; 0 for none ("&&" is a written "&").
wxUniChar MnemonicOf(const wxString& label)
{
    // Stopping one short of the end keeps label[i + 1] valid, so a trailing "&" yields no
    // mnemonic. Adding to i, rather than subtracting from the unsigned length, also keeps an empty
    // label from wrapping round.
    for (std::size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&') {
            continue;
        }
        // Steps over both characters, or the second "&" would be taken as the start of a mnemonic:
        // "Save && &Quit" gives q.
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return wxString(label[i + 1]).Lower()[0];
    }
    return wxUniChar(0);
}

bool IsInputControl(const wxWindow* window)
{
    return dynamic_cast<const wxChoice*>(window) != nullptr || dynamic_cast<const wxSpinCtrl*>(window) != nullptr ||
           dynamic_cast<const wxTextCtrl*>(window) != nullptr || dynamic_cast<const wxListBox*>(window) != nullptr;
}

void CollectMnemonicProblems(const wxWindow& window, std::map<wxUint32, wxString>& taken,
                             std::vector<std::string>& problems)
{
    const wxWindowList& children = window.GetChildren();
    for (auto it = children.begin(); it != children.end(); ++it) {
        const wxWindow* child = *it;
        bool labelled = true;
        bool needsOne = true;
        if (const auto* button = dynamic_cast<const wxButton*>(child)) {
            needsOne = button->GetId() != wxID_OK && button->GetId() != wxID_CANCEL;
        } else if (dynamic_cast<const wxStaticText*>(child) != nullptr) {
            // Relies on the label being created directly before its control, since the next
            // sibling decides whether the text labels anything.
            const auto next = std::next(it);
            needsOne = next != children.end() && IsInputControl(*next) && child->GetLabel().EndsWith(":");
        } else {
            labelled = dynamic_cast<const wxCheckBox*>(child) != nullptr ||
                       dynamic_cast<const wxRadioButton*>(child) != nullptr;
        }
        if (!labelled) {
            // Controls of other kinds are not searched, so their inner windows add no labels.
            // Panels share the same map, so a letter used inside one clashes with the same letter
            // outside it.
            if (dynamic_cast<const wxControl*>(child) == nullptr) {
                CollectMnemonicProblems(*child, taken, problems);  // a panel of controls
            }
            continue;
        }
        const wxString label = child->GetLabel();
        const wxUniChar mnemonic = MnemonicOf(label);
        if (mnemonic == wxUniChar(0)) {
            if (needsOne) {
                problems.push_back("no mnemonic in \"" + label.utf8_string() + "\"");
            }
            continue;
        }
        // emplace keeps the first label when the letter is taken, so a third label with that
        // letter is also reported against the first.
        const auto [at, added] = taken.emplace(static_cast<wxUint32>(mnemonic.GetValue()), label);
        if (!added) {
            problems.push_back("\"" + label.utf8_string() + "\" and \"" + at->second.utf8_string() +
                               "\" share the mnemonic " + wxString(mnemonic).utf8_string());
        }
    }
}

}  // namespace

// The map starts empty on each call, so separate dialogs may use the same letters.
std::vector<std::string> MnemonicProblems(const wxWindow& window)
{
    std::map<wxUint32, wxString> taken;
    std::vector<std::string> problems;
    CollectMnemonicProblems(window, taken, problems);
    return problems;
}

ItemPlacement PlacementOf(wxSizer& sizer, wxWindow* window)
{
    // The false keeps the search out of nested sizers; an item one level down counts as not found.
    return PlacementOfItem(sizer.GetItem(window, false));
}

ItemPlacement PlacementOf(wxSizer& sizer, wxSizer* child)
{
    return PlacementOfItem(sizer.GetItem(child, false));
}

std::vector<std::string> StaticTextLabels(const wxWindow& parent)
{
    std::vector<std::string> labels;
    for (wxStaticText* text : ChildrenOfType<wxStaticText>(parent)) {
        // GetLabelText drops the mnemonic marks, so "&Name:" is listed as "Name:".
        labels.push_back(text->GetLabelText().utf8_string());
    }
    return labels;
}

void PressButton(wxDialog& dialog, int id)
{
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
    // A failed ASSERT leaves only this function; the caller carries on with the failure recorded.
    ASSERT_NE(button, nullptr) << "no button with id " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void ClickCheckBox(wxCheckBox& box, bool checked)
{
    // SetValue changes the box without sending an event, so the handlers would not run without the
    // one made below.
    box.SetValue(checked);
    wxCommandEvent click(wxEVT_CHECKBOX, box.GetId());
    click.SetEventObject(&box);
    // Handlers that call IsChecked() on the event read this number, not the box.
    click.SetInt(checked ? 1 : 0);
    box.GetEventHandler()->ProcessEvent(click);
}

int ShowModalAndPress(wxDialog& dialog, int id)
{
    // Should the press never reach the dialog, end the loop anyway so that the
    // test fails instead of hanging.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog.IsModal()) {
            dialog.EndModal(wxID_ABORT);
        }
    });
    // After ten seconds the guard ends the loop with wxID_ABORT, which differs from the OK and
    // Cancel results a test expects.
    guard.StartOnce(10000);

    // Must be queued before ShowModal, which blocks until the dialog ends; the modal loop then
    // runs the queued call.
    wxTheApp->CallAfter([&dialog, id] {
        if (id == wxID_NONE) {
            dialog.Close();
        } else {
            PressButton(dialog, id);
        }
    });
    const int result = dialog.ShowModal();
    guard.Stop();
    return result;
}

wxFlexGridSizer* ExpectFormGrid(wxDialog& dialog)
{
    wxSizer* top = dialog.GetSizer();
    if (top == nullptr) {
        // ADD_FAILURE with a return stands in for ASSERT, which cannot be used in a function that
        // returns a value.
        ADD_FAILURE() << "the dialog has no sizer";
        return nullptr;
    }
    auto* box = dynamic_cast<wxBoxSizer*>(top);
    if (box == nullptr) {
        ADD_FAILURE() << "the dialog's sizer is not a box sizer";
        return nullptr;
    }
    EXPECT_EQ(box->GetOrientation(), wxVERTICAL);

    auto* grid = ChildSizerOfType<wxFlexGridSizer>(*top);
    if (grid == nullptr) {
        ADD_FAILURE() << "the dialog's sizer holds no flex grid";
        return nullptr;
    }
    // These checks do not stop the function, so a grid with wrong gaps or columns is still
    // returned for the caller's further checks.
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(grid->GetVGap(), DipScale(8, &dialog));
    EXPECT_EQ(grid->GetHGap(), DipScale(8, &dialog));
    EXPECT_TRUE(grid->IsColGrowable(1));
    EXPECT_FALSE(grid->IsColGrowable(0));
    EXPECT_EQ(PlacementOf(*top, grid), (ItemPlacement{1, wxEXPAND | wxALL, DipScale(12, &dialog)}));
    return grid;
}

}  // namespace Orvanta
