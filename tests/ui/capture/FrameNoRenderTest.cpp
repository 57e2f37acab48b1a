// The Findings page's measurement without display rendering, from its button
// to the words it ends with, against the stand-in engine as a separate process.

#include "CaptureFrameTest.h"

#include "diagnosis/Findings.h"
#include "views/ChartPage.h"
#include "views/FindingsPanel.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>

#include <memory>
#include <optional>

namespace Orvanta {

namespace {

// Rendering takes two fifths of the tick, the agents a tenth.
const char* const kWorld = "world-name Studio\n"
                           "engine-work 5000\n"
                           "render-work 20000\n"
                           "agents 2 1 1 1 pointer 0\n"
                           "agents 2 13 7 10 simple 500 name=Bee hive\n";

class FrameNoRender : public CaptureFrameTest {};

TEST_F(FrameNoRender, TheFindingsButtonMeasuresAndSaysWhatRenderingCosts)
{
    MakeCaptureFrame(50);
    const TextFile world(kWorld);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    RunProfile(60);
    ASSERT_TRUE(WaitForIdle());

    // The page is drawn so that its buttons have their places.
    FindingsPanel& page = *frame->FindingsPage();
    {
        wxBitmap bitmap(900, 560, 24);
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
        ASSERT_NE(gc, nullptr);
        page.DrawPage(*gc, wxSize(900, 560));
    }
    std::optional<std::size_t> measure;
    const FindingsPageLayout& layout = page.LastLayout();
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        if (layout.buttons[i].action == FindingAction::MeasureWithoutRendering) {
            measure = i;
        }
    }
    ASSERT_TRUE(measure.has_value()) << "no button to measure without rendering";

    prompts.records.clear();
    prompts.messageAnswers.push_back(wxYES);
    page.PressButton(*measure);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Measure without rendering");
    EXPECT_TRUE(frame->WorkerRunning());
    ASSERT_TRUE(WaitForIdle(std::chrono::seconds(60)));

    const std::string& said = frame->LastRenderingMeasurement();
    EXPECT_EQ(said.rfind("With display rendering off, PACE fell from ", 0), 0u) << said;
    EXPECT_NE(said.find(": rendering takes about 67 % of the tick. Display rendering is back as it was."),
              std::string::npos)
        << said;
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].message, wxString::FromUTF8(said));
    EXPECT_EQ(Query("outv wolf 15 0"), "1");
    // The measurement's captures are no runs of History: the report on
    // display is still the one the finding came from.
    EXPECT_LT(frame->Report().profileTicks, 1200);
}

}  // namespace

}  // namespace Orvanta
