#pragma once

#include "views/logic/LabelFit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

class TreemapModel;

// What the treemap page shows: every family, one family's genera, or one
// genus's classifiers. A click on a family zooms into it, a click on one of
// its genera further into that; Back (Backspace, Escape, or the way back at
// the top of the page) goes up one level.
struct TreemapZoom {
    enum class Level : std::uint8_t { Page, Family, Genus };

    Level level = Level::Page;
    std::int32_t family = 0;  // from Level::Family on
    std::int32_t genus = 0;   // at Level::Genus

    bool IsZoomed() const { return level != Level::Page; }

    friend bool operator==(const TreemapZoom&, const TreemapZoom&) = default;
};

// The zoom one level up (the page stays the page).
TreemapZoom ZoomOut(const TreemapZoom& zoom);

// The zoom as far as the model holds it: a family or genus the report does not
// have (a new report without it) falls back to the level above.
TreemapZoom ZoomInModel(const TreemapModel& model, const TreemapZoom& zoom);

// The zoom a click at (px, py) asks for, after the last layout: from the page
// the family under the point, from a family the genus under it. Equal to zoom
// where the click zooms nowhere (the margin, an area of small families or
// genera merged together, or a genus already shown whole).
TreemapZoom ZoomInAt(const TreemapModel& model, const TreemapZoom& zoom, int px, int py);

// One step of the way back at the top of a zoomed page: its text, where it
// lies and the zoom a click on it goes to. The last step is where the page
// is, and leads nowhere.
struct TreemapCrumb {
    std::string text;
    double x = 0.0;
    double width = 0.0;
    TreemapZoom target;
    bool current = false;
};

// The steps for zoom ("All families", "Family <f>", "Genus <g>"), laid out from
// x with gap between one and the next (where the separator goes); none on the
// unzoomed page.
std::vector<TreemapCrumb> TreemapCrumbs(const TreemapZoom& zoom, double x, double gap, const TextWidthMeasure& measure);

// The place of the step at px that leads somewhere, else -1.
int TreemapCrumbAt(const std::vector<TreemapCrumb>& crumbs, double px);

}  // namespace Orvanta
