/*
 * Moves a treemap zoom between page, family and genus, and builds and hit-tests the steps that
 * lead back. Nothing is stored here: the functions take a zoom and return a new one. ZoomInAt
 * first passes its zoom through ZoomInModel, then tests the rectangles kept in the model, so the
 * layout must have run for that zoom beforehand. TreemapCrumbs places the steps, and
 * TreemapCrumbAt turns an x back into an index whose target is the next zoom.
 */
#include "views/logic/TreemapZoom.h"

#include "views/logic/TreemapTree.h"

#include <string>

namespace Orvanta {

TreemapZoom ZoomOut(const TreemapZoom& zoom)
{
    switch (zoom.level) {
    case TreemapZoom::Level::Genus:
        return TreemapZoom{TreemapZoom::Level::Family, zoom.family, 0};
    case TreemapZoom::Level::Family:
    case TreemapZoom::Level::Page:
        break;
    }
    return TreemapZoom{};
}

TreemapZoom ZoomInModel(const TreemapModel& model, const TreemapZoom& zoom)
{
    if (!zoom.IsZoomed()) {
        return TreemapZoom{};
    }
    const TreemapNode* family = FindTreemapNode(model.root, zoom.family);
    if (family == nullptr) {
        return TreemapZoom{};
    }
    if (zoom.level == TreemapZoom::Level::Genus && FindTreemapNode(*family, zoom.genus) == nullptr) {
        return TreemapZoom{TreemapZoom::Level::Family, zoom.family, 0};
    }
    return zoom;
}

TreemapZoom ZoomInAt(const TreemapModel& model, const TreemapZoom& zoom, int px, int py)
{
    // A zoom the model no longer holds is cut back first, so a click that hits nothing returns the
    // cut-back zoom.
    const TreemapZoom shown = ZoomInModel(model, zoom);
    if (!model.root.rect.Contains(px, py)) {
        return shown;
    }
    switch (shown.level) {
    case TreemapZoom::Level::Page:
        for (const TreemapNode& family : model.root.children) {
            if (family.rect.Contains(px, py)) {
                return TreemapZoom{TreemapZoom::Level::Family, family.key, 0};
            }
        }
        break;
    case TreemapZoom::Level::Family:
        // The lookup cannot give null here: ZoomInModel keeps Level::Family only when the model
        // holds that family.
        for (const TreemapNode& genus : FindTreemapNode(model.root, shown.family)->children) {
            if (genus.rect.Contains(px, py)) {
                return TreemapZoom{TreemapZoom::Level::Genus, shown.family, genus.key};
            }
        }
        break;
    case TreemapZoom::Level::Genus:
        break;
    }
    return shown;
}

std::vector<TreemapCrumb> TreemapCrumbs(const TreemapZoom& zoom, double x, double gap, const TextWidthMeasure& measure)
{
    std::vector<TreemapCrumb> crumbs;
    if (!zoom.IsZoomed()) {
        return crumbs;
    }
    crumbs.push_back(TreemapCrumb{"All families", 0.0, 0.0, TreemapZoom{}, false});
    crumbs.push_back(TreemapCrumb{"Family " + std::to_string(zoom.family), 0.0, 0.0,
                                  TreemapZoom{TreemapZoom::Level::Family, zoom.family, 0}, false});
    if (zoom.level == TreemapZoom::Level::Genus) {
        crumbs.push_back(TreemapCrumb{"Genus " + std::to_string(zoom.genus), 0.0, 0.0, zoom, false});
    }
    crumbs.back().current = true;
    // Positions follow from the measured widths: with x 10, gap 8 and a first width of 60, the
    // second step starts at 78.
    for (TreemapCrumb& crumb : crumbs) {
        crumb.x = x;
        crumb.width = measure(crumb.text);
        x += crumb.width + gap;
    }
    return crumbs;
}

int TreemapCrumbAt(const std::vector<TreemapCrumb>& crumbs, double px)
{
    for (std::size_t i = 0; i < crumbs.size(); ++i) {
        // The right edge is exclusive and a point in the gap matches no step.
        if (!crumbs[i].current && crumbs[i].x <= px && px < crumbs[i].x + crumbs[i].width) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Orvanta
