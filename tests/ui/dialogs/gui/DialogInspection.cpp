#include "DialogInspection.h"

#include "views/ChartStyle.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

ItemPlacement PlacementOfItem(const wxSizerItem* item)
{
    if (item == nullptr) {
        return {};
    }
    return {item->GetProportion(), item->GetFlag(), item->GetBorder()};
}

}  // namespace

ItemPlacement PlacementOf(wxSizer& sizer, wxWindow* window)
{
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
        labels.push_back(text->GetLabelText().utf8_string());
    }
    return labels;
}

void PressButton(wxDialog& dialog, int id)
{
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
    ASSERT_NE(button, nullptr) << "no button with id " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void ClickCheckBox(wxCheckBox& box, bool checked)
{
    box.SetValue(checked);
    wxCommandEvent click(wxEVT_CHECKBOX, box.GetId());
    click.SetEventObject(&box);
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
    guard.StartOnce(10000);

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
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(grid->GetVGap(), DipScale(8, &dialog));
    EXPECT_EQ(grid->GetHGap(), DipScale(8, &dialog));
    EXPECT_TRUE(grid->IsColGrowable(1));
    EXPECT_FALSE(grid->IsColGrowable(0));
    EXPECT_EQ(PlacementOf(*top, grid), (ItemPlacement{1, wxEXPAND | wxALL, DipScale(12, &dialog)}));
    return grid;
}

}  // namespace Orvanta
