/*
 * Checks the run profile dialog's values, limits, texts, layout and closing results. The fixture
 * gives each of its tests a fresh dialog with the starting values, while the tests of constructor
 * arguments build their own. Most tests read and set the controls without showing the dialog;
 * those about confirming and cancelling run a real modal loop through ShowModalAndPress. Expected
 * numbers are written out instead of taken from RunProfileLimits, so a changed limit or starting
 * value shows up as a failure here.
 */
#include "DialogInspection.h"
#include "ui/dialogs/RunProfileDialog.h"
#include "ui/dialogs/logic/RunProfileLimits.h"
#include "views/ChartStyle.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// A dialog as the frame opens it for every run.
struct RunProfileDialogTest : testing::Test {
    // The smart pointer calls Destroy() when the fixture goes, even after a failed ASSERT, so the
    // dialog and its controls stay readable until the test body has ended.
    std::unique_ptr<RunProfileDialog, void (*)(RunProfileDialog*)> dialog{
        new RunProfileDialog(nullptr, RunProfileLimits::startTicks, RunProfileLimits::startRepeat,
                             RunProfileLimits::startDelaySeconds),
        [](RunProfileDialog* d) { d->Destroy(); }};
};

TEST_F(RunProfileDialogTest, OpensWithTheStartingValuesAndTheDelayDisabled)
{
    EXPECT_EQ(dialog->GetTicks(), 1200);
    EXPECT_FALSE(dialog->GetRepeat());
    EXPECT_EQ(dialog->GetDelaySeconds(), 30);
    EXPECT_FALSE(dialog->DelayControl()->IsEnabled());
    EXPECT_TRUE(dialog->TicksControl()->IsEnabled());
}

TEST_F(RunProfileDialogTest, ControlsOfferTheirRanges)
{
    EXPECT_EQ(dialog->TicksControl()->GetMin(), 60);
    EXPECT_EQ(dialog->TicksControl()->GetMax(), 100000);
    EXPECT_EQ(dialog->DelayControl()->GetMin(), 5);
    EXPECT_EQ(dialog->DelayControl()->GetMax(), 3600);
}

// The limits themselves are allowed values: 60 stays 60, while 59 becomes 60 and 100001 becomes
// 100000.
TEST_F(RunProfileDialogTest, ValuesStopAtTheLimits)
{
    struct Case {
        wxSpinCtrl* spin;
        int asked;
        int expected;
    };
    const std::vector<Case> cases = {
        {dialog->TicksControl(), 59, 60},  {dialog->TicksControl(), 100001, 100000},
        {dialog->TicksControl(), 60, 60},  {dialog->TicksControl(), 100000, 100000},
        {dialog->DelayControl(), 4, 5},    {dialog->DelayControl(), 3601, 3600},
        {dialog->DelayControl(), -100, 5}, {dialog->DelayControl(), 3600, 3600},
    };
    for (const Case& c : cases) {
        // Cases share the two controls and run in turn, but each sets its value afresh, so no case
        // depends on the one before.
        c.spin->SetValue(c.asked);
        EXPECT_EQ(c.spin->GetValue(), c.expected) << "asked " << c.asked;
    }
}

// Both arguments lie outside on purpose, one on each side: 10 ticks is raised to 60 and a delay of
// 100000 seconds is lowered to 3600.
TEST(RunProfileDialogValuesTest, ConstructorValuesOutsideTheRangesAreBroughtInside)
{
    auto* dialog = new RunProfileDialog(nullptr, 10, true, 100000);
    EXPECT_EQ(dialog->GetTicks(), 60);
    EXPECT_EQ(dialog->GetDelaySeconds(), 3600);
    dialog->Destroy();
}

// No click is sent here, so the constructor itself has to bring the delay control into line with
// the repeat argument.
TEST(RunProfileDialogValuesTest, RepeatingDialogOpensWithTheDelayEnabled)
{
    auto* dialog = new RunProfileDialog(nullptr, 5000, true, 45);
    EXPECT_EQ(dialog->GetTicks(), 5000);
    EXPECT_TRUE(dialog->GetRepeat());
    EXPECT_TRUE(dialog->RepeatControl()->GetValue());
    EXPECT_EQ(dialog->GetDelaySeconds(), 45);
    EXPECT_TRUE(dialog->DelayControl()->IsEnabled());
    dialog->Destroy();
}

TEST_F(RunProfileDialogTest, RepeatBoxEnablesAndDisablesTheDelayKeepingItsValue)
{
    ClickCheckBox(*dialog->RepeatControl(), true);
    EXPECT_TRUE(dialog->GetRepeat());
    EXPECT_TRUE(dialog->DelayControl()->IsEnabled());

    // Set to something other than the starting 30, so that the last check can tell a kept value
    // from one that was reset.
    dialog->DelayControl()->SetValue(120);
    ClickCheckBox(*dialog->RepeatControl(), false);
    EXPECT_FALSE(dialog->GetRepeat());
    EXPECT_FALSE(dialog->DelayControl()->IsEnabled());
    EXPECT_EQ(dialog->GetDelaySeconds(), 120);
}

TEST_F(RunProfileDialogTest, TitleLabelsAndHint)
{
    EXPECT_EQ(dialog->GetTitle(), "Run profile");
    EXPECT_EQ(dialog->GetName(), "dialog");
    // Masking first lets the dialog carry further style bits; only those of the default style must
    // all be present.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE);

    const std::vector<std::string> expected = {
        "Profile length (ticks):", "Delay between runs (seconds):",
        "Run the profiler for the selected number of game ticks to see how much time each classifier uses.",
        "The History page keeps the newest 200 runs, within 512 MB of reports."};
    std::vector<std::string> labels = StaticTextLabels(*dialog);
    // Has to be an ASSERT, because the lines below index up to labels[3].
    ASSERT_EQ(labels.size(), 4u);
    // This text may wrap or not, depending on the font, so its line feeds are evened out without
    // asking for one; the text at index 2 must have wrapped.
    std::replace(labels[3].begin(), labels[3].end(), '\n', ' ');
    // Wrapping puts line feeds in place of some blanks, and nothing else.
    EXPECT_NE(labels[2].find('\n'), std::string::npos);
    std::replace(labels[2].begin(), labels[2].end(), '\n', ' ');
    EXPECT_EQ(labels, expected);
    for (wxStaticText* text : ChildrenOfType<wxStaticText>(*dialog)) {
        EXPECT_EQ(text->GetName(), "staticText");
    }

    // Index 2 is the third static text created, after the two field labels.
    wxStaticText* hint = ChildrenOfType<wxStaticText>(*dialog)[2];
    EXPECT_EQ(hint->GetForegroundColour(), wxColour(120, 120, 120));
    // A maximum, not an exact width, since lines break between words and so usually end short of
    // the limit.
    EXPECT_LE(hint->GetSize().GetWidth(), DipScale(380, dialog.get()));

    EXPECT_EQ(dialog->RepeatControl()->GetLabelText(), "Repeat automatically");
    EXPECT_EQ(dialog->RepeatControl()->GetName(), "check");
    EXPECT_EQ(dialog->TicksControl()->GetName(), "wxSpinCtrl");
    EXPECT_EQ(dialog->DelayControl()->GetName(), "wxSpinCtrl");
    EXPECT_TRUE(dialog->TicksControl()->HasFlag(wxSP_ARROW_KEYS));
    EXPECT_TRUE(dialog->DelayControl()->HasFlag(wxSP_ARROW_KEYS));
    // Without wrapping, the arrows stop at the limits instead of jumping round.
    EXPECT_FALSE(dialog->TicksControl()->HasFlag(wxSP_WRAP));
    EXPECT_FALSE(dialog->DelayControl()->HasFlag(wxSP_WRAP));
}

TEST_F(RunProfileDialogTest, ButtonRowStartsProfilingOrCancels)
{
    // Counts direct children of the dialog, so the two buttons must be its own children and not
    // sit in a panel.
    const std::vector<wxButton*> buttons = ChildrenOfType<wxButton>(*dialog);
    ASSERT_EQ(buttons.size(), 2u);
    auto* start = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetLabelText(), "Start profiling");
    EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
}

TEST_F(RunProfileDialogTest, LayoutInDeviceIndependentPixels)
{
    RunProfileDialog& d = *dialog;
    wxFlexGridSizer* grid = ExpectFormGrid(d);
    // ExpectFormGrid has already recorded the reason when it returns null; stopping here keeps the
    // null grid from being used below.
    ASSERT_NE(grid, nullptr);
    wxSizer* top = d.GetSizer();

    const std::vector<wxStaticText*> texts = ChildrenOfType<wxStaticText>(d);
    ASSERT_EQ(texts.size(), 4u);
    // The braces list proportion, flags and border in that order. Labels keep their own height and
    // are centred, while the controls expand to fill the cell.
    EXPECT_EQ(PlacementOf(*grid, texts[0]), (ItemPlacement{0, wxALIGN_CENTER_VERTICAL, 0}));
    EXPECT_EQ(PlacementOf(*grid, d.TicksControl()), (ItemPlacement{1, wxEXPAND, 0}));
    EXPECT_EQ(PlacementOf(*grid, texts[1]), (ItemPlacement{0, wxALIGN_CENTER_VERTICAL, 0}));
    EXPECT_EQ(PlacementOf(*grid, d.DelayControl()), (ItemPlacement{1, wxEXPAND, 0}));
    EXPECT_EQ(PlacementOf(*grid, d.RepeatControl()), (ItemPlacement{0, wxEXPAND, 0}));

    // Row 3 starts with an empty spacer in the label column.
    ASSERT_EQ(grid->GetItemCount(), 6u);
    // Items count from 0 along the rows, so with two columns items 4 and 5 make up the third row:
    // the spacer, then the repeat box.
    wxSizerItem* spacer = grid->GetItem(static_cast<size_t>(4));
    ASSERT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(spacer->GetSpacer(), wxSize(0, 0));
    EXPECT_EQ(grid->GetItem(static_cast<size_t>(5))->GetWindow(), d.RepeatControl());

    EXPECT_EQ(PlacementOf(*top, texts[2]), (ItemPlacement{0, wxLEFT | wxRIGHT | wxBOTTOM, DipScale(12, &d)}));
    EXPECT_EQ(PlacementOf(*top, texts[3]), (ItemPlacement{0, wxLEFT | wxRIGHT | wxBOTTOM, DipScale(12, &d)}));
    auto* buttons = ChildSizerOfType<wxStdDialogButtonSizer>(*top);
    ASSERT_NE(buttons, nullptr);
    // The button row has a border of 8 DIPs, not the 12 used around the texts and the grid.
    EXPECT_EQ(PlacementOf(*top, buttons), (ItemPlacement{0, wxEXPAND | wxALL, DipScale(8, &d)}));

    // Fitted to the sizer, which also set the minimum size.
    EXPECT_EQ(d.GetMinSize(), d.GetSize());
    EXPECT_GE(d.GetClientSize().GetWidth(), top->GetMinSize().GetWidth());
}

// The values are read after the modal loop has ended, as a caller would, so closing with OK must
// leave the controls' contents alone.
TEST_F(RunProfileDialogTest, StartProfilingConfirmsWithTheValuesSet)
{
    dialog->TicksControl()->SetValue(600);
    ClickCheckBox(*dialog->RepeatControl(), true);
    dialog->DelayControl()->SetValue(90);

    EXPECT_EQ(ShowModalAndPress(*dialog, wxID_OK), wxID_OK);
    EXPECT_EQ(dialog->GetTicks(), 600);
    EXPECT_TRUE(dialog->GetRepeat());
    EXPECT_EQ(dialog->GetDelaySeconds(), 90);
}

TEST_F(RunProfileDialogTest, CancelAndTheCloseBoxCancel)
{
    EXPECT_EQ(ShowModalAndPress(*dialog, wxID_CANCEL), wxID_CANCEL);
    // The same dialog is shown a second time, which works because ending a modal loop hides the
    // dialog without destroying it. Closing it must give the same result as the Cancel button;
    // wxID_ABORT would mean that the guard timer had to end the loop.
    EXPECT_EQ(ShowModalAndPress(*dialog, wxID_NONE), wxID_CANCEL);
}

// Every spin control is wide enough for the longest value of its range.
TEST_F(RunProfileDialogTest, SpinControlsShowTheirWholeValue)
{
    for (wxSpinCtrl* spin : {dialog->TicksControl(), dialog->DelayControl()}) {
        // The maximum has the most digits, as both ranges are positive: 100000 for the length and
        // 3600 for the delay.
        const wxString widest = wxString::Format("%d", spin->GetMax());
        // Converts the width of the text into the width of a whole control, which adds room for
        // the arrows and borders.
        const int needed = spin->GetSizeFromTextSize(spin->GetTextExtent(widest).GetWidth()).GetWidth();
        EXPECT_GE(spin->GetSize().GetWidth(), needed) << widest;
        // The text shown must be the plain digits, so 1200 appears as "1200" with no grouping
        // mark.
        EXPECT_EQ(spin->GetTextValue(), wxString::Format("%d", spin->GetValue()));
    }
}

}  // namespace

}  // namespace Orvanta
