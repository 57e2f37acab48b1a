#pragma once

#include "diagnosis/Findings.h"
#include "views/logic/FindingsLayout.h"

#include "views/ChartPanel.h"

#include <functional>
#include <optional>
#include <vector>

class wxGraphicsContext;
class wxKeyEvent;
class wxMouseEvent;

namespace Orvanta {

// The "Findings" page: what is wrong in the report on display, most costly
// first, each finding with its evidence, how sure it is and buttons for the
// actions that fit it. A click on a button asks for that action (onAction with
// the action and the finding's first classifier; none for a finding about the
// world as a whole). The page scrolls with the mouse wheel when the findings
// don't fit. From the keyboard, the arrow keys move between the
// buttons and Enter or Space presses the one marked.
class FindingsPanel : public ChartPanel {
public:
    using ActionHandler = std::function<void(FindingAction action, const std::optional<Classifier>& classifier)>;

    FindingsPanel(wxWindow* parent, ActionHandler actionHandler);
    ~FindingsPanel() override = default;

    // The findings of the report on display and what they are based on (a
    // sentence, shown above them); hasReport false for no report at all (the
    // page then says how to get one).
    void SetFindings(std::vector<Finding> findings, bool hasReport, std::string basis = std::string());
    // The same, worked out by source only when the page first needs them (its
    // first paint, Findings()): over a large report that takes a while, and
    // most reports opened are never looked at on this page. The source runs
    // at most once, unless SetFindings or another source comes first.
    struct Content {
        std::vector<Finding> findings;
        bool hasReport = false;
        std::string basis;
    };
    void SetFindingsLater(std::function<Content()> source);

    void Draw(wxGraphicsContext& gc, const wxSize& size) override;

    // The findings on display (worked out first if that is still to do).
    const std::vector<Finding>& Findings();
    // The layout of the last drawing, in page coordinates (scrolling aside).
    const FindingsPageLayout& LastLayout() const { return layout; }
    // Runs the action of a button of the last layout, as a click on it does.
    void PressButton(std::size_t button);

    // A page with buttons takes the keyboard.
    bool AcceptsFocus() const override { return !layout.buttons.empty(); }

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // Marks a button from the keyboard and scrolls it into view.
    void MarkButton(std::size_t button);

    FindingsMetrics Metrics() const;
    void DrawMessage(wxGraphicsContext& gc, const wxSize& size, const char* text, const std::string& note);
    std::optional<std::size_t> ButtonUnder(const wxPoint& point) const;
    void ClampScroll(int pageHeight);
    // Runs the pending source, if there is one.
    void WorkOutPending();

    ActionHandler onAction;
    std::function<Content()> pending;
    std::vector<Finding> findings;
    bool hasReport = false;
    std::string basis;
    FindingsPageLayout layout;
    std::optional<std::size_t> hoveredButton;
    double scroll = 0.0;
};

}  // namespace Orvanta
