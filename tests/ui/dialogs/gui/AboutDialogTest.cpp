/*
 * Checks the About dialog, built without a parent window, through its child windows and sizers.
 * The fixture makes a new dialog for each test, so nothing one test does to it reaches the next.
 * The button test runs the dialog modally and presses OK; the others read it without showing it.
 * Texts are picked by their position among the children, so the order name, version, address is
 * itself part of what is checked.
 */
#include "DialogInspection.h"
#include "ui/dialogs/AboutDialog.h"
#include "views/ChartStyle.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stockitem.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

struct AboutDialogTest : testing::Test {
    // wxWidgets frees a top-level window through Destroy(), which may put the deletion off until
    // pending events are handled, so the pointer carries its own deleter in place of plain delete.
    std::unique_ptr<AboutDialog, void (*)(AboutDialog*)> dialog{new AboutDialog(nullptr),
                                                                [](AboutDialog* d) { d->Destroy(); }};
};

TEST_F(AboutDialogTest, ShowsNameVersionAndAddress)
{
    EXPECT_EQ(dialog->GetTitle(), "About Orvanta");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetWindowStyleFlag() & wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE);

    const std::vector<std::string> labels = StaticTextLabels(*dialog);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], "Orvanta");
    EXPECT_EQ(labels[1], std::string("Version ") + ORVANTA_EXPECTED_VERSION);
    // Eight characters is the length of the scheme, so the rest of the address can change without
    // failing here.
    EXPECT_EQ(labels[2].substr(0, 8), "https://");
    for (wxStaticText* text : ChildrenOfType<wxStaticText>(*dialog)) {
        EXPECT_EQ(text->GetName(), "staticText");
    }
}

TEST_F(AboutDialogTest, TitleIsBoldAndLargerThanTheLinesBelow)
{
    const std::vector<wxStaticText*> texts = ChildrenOfType<wxStaticText>(*dialog);
    ASSERT_EQ(texts.size(), 3u);
    const wxFont title = texts[0]->GetFont();
    EXPECT_EQ(title.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NEAR(title.GetFractionalPointSize(), ScaledUiFont(1.6).GetFractionalPointSize(), 0.01);
    for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_GT(title.GetFractionalPointSize(), texts[i]->GetFont().GetFractionalPointSize());
        EXPECT_NE(texts[i]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_GT(texts[0]->GetSize().GetHeight(), texts[i]->GetSize().GetHeight());
    }
}

TEST_F(AboutDialogTest, HasExactlyTheStandardOkButton)
{
    const std::vector<wxButton*> buttons = ChildrenOfType<wxButton>(*dialog);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->GetId(), wxID_OK);
    EXPECT_EQ(buttons[0]->GetLabelText(), wxGetStockLabel(wxID_OK, wxSTOCK_NOFLAGS));
    EXPECT_EQ(ShowModalAndPress(*dialog, wxID_OK), wxID_OK);
}

TEST_F(AboutDialogTest, LayoutInDeviceIndependentPixels)
{
    AboutDialog& d = *dialog;
    wxSizer* top = d.GetSizer();
    ASSERT_NE(top, nullptr);
    auto* box = dynamic_cast<wxBoxSizer*>(top);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetOrientation(), wxVERTICAL);

    const int m = DipScale(12, &d);
    const std::vector<wxStaticText*> texts = ChildrenOfType<wxStaticText>(d);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(PlacementOf(*top, texts[0]), (ItemPlacement{0, wxALIGN_CENTER | wxALL, m}));
    // This line has side borders only: the gap above it is the title's bottom border, and the
    // address follows with no border between.
    EXPECT_EQ(PlacementOf(*top, texts[1]), (ItemPlacement{0, wxALIGN_CENTER | wxLEFT | wxRIGHT, m}));
    EXPECT_EQ(PlacementOf(*top, texts[2]), (ItemPlacement{0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, m}));

    auto* buttons = ChildSizerOfType<wxStdDialogButtonSizer>(*top);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(PlacementOf(*top, buttons), (ItemPlacement{0, wxEXPAND | wxALL, m / 2}));
    // The three texts and the button row; an added item, even a spacer, would fail here.
    EXPECT_EQ(top->GetItemCount(), 4u);
    EXPECT_EQ(d.GetMinSize(), d.GetSize());
}

}  // namespace

}  // namespace Orvanta
