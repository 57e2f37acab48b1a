#pragma once

#include "common/Theme.h"
#include "report/ProfileReport.h"
#include "views/logic/Squarify.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

// One classifier of the treemap: a leaf of the family/genus tree. It points
// at its row rather than copying the row's texts and figures: a report may
// hold a million rows, and the label and tip text are made only for the items
// drawn or hovered. The report must outlive the model.
struct TreemapItem {
    const ClassifierStats* row = nullptr;
    double share = 0.0;  // the row's timePerTick, kept beside the rectangle for the layout
    TreemapRect rect;
    unsigned colourIndex = 0;  // the row's place in the ranking every chart shares
    Rgb colour;                // ChartColour(colourIndex) of the mode in force

    std::string KeyText() const;
    // The display name, else the key text.
    std::string Label() const;
};

// A node of the tree: the root, a family (key = family number) or a genus
// (key = genus number). Only genus nodes hold items.
struct TreemapNode {
    std::int32_t key = 0;
    double total = 0.0;  // sum of the shares of every item below
    std::vector<TreemapNode> children;
    std::vector<TreemapItem> items;  // in report order
    // The places in items of the same items in the order the layout takes
    // them: largest share first, equal shares in report order.
    std::vector<std::uint32_t> layoutOrder;
    TreemapRect rect;
};

// The whole tree of one report, with the list of its leaves.
//
// items points into the tree, so the model is not copyable; moving it keeps
// the pointers valid, since the vectors that hold the nodes and items move
// their storage along.
class TreemapModel {
public:
    TreemapModel() = default;
    TreemapModel(const TreemapModel&) = delete;
    TreemapModel& operator=(const TreemapModel&) = delete;
    TreemapModel(TreemapModel&&) noexcept = default;
    TreemapModel& operator=(TreemapModel&&) noexcept = default;
    ~TreemapModel() = default;

    TreemapNode root;                 // children: one node per family
    std::vector<TreemapItem*> items;  // family, genus, then report order
    double total = 0.0;               // sum of all shares; also root.total
};

// Builds the tree of the rows with a positive, finite time per tick: families
// in ascending number, their genera in ascending number, the rows of a genus
// in report order. Each item is coloured by its row's place in the ranking
// the other charts use (RankByTimePerTick), so a classifier has one colour on
// every page. With hasData false the model stays empty. The items point at
// the report's rows: the report must outlive the model. Linear in the rows.
TreemapModel BuildTreemap(const ProfileReport& report, bool hasData, bool dark);

// Gives every item the colour ChartColour(colourIndex) of the given mode.
void AssignTreemapColours(TreemapModel& model, bool dark);

// The tip text of an item:
// "<key>[\n<name>]\n<u> updates per tick (<n> total)\n<p>% of the base tick budget"
// and, when the row updated and its time per update is finite,
// "\n<q>% of the base tick budget per update". The name's direction is
// isolated from the lines around it.
std::string TreemapTooltip(const TreemapItem& item);

// Lays the tree out in a page of width x height pixels with margin pad:
// families in the area inside the margin, genera in their family, items in
// their genus. The family and genus lists end up sorted by total, largest
// first; the order of items is left alone. Rectangles of the previous layout
// are cleared first, so nothing is left where the new layout puts nothing.
void LayoutTreemap(TreemapModel& model, int width, int height, int pad);

// The first item whose rectangle contains (px, py), or -1.
int TreemapItemAt(const TreemapModel& model, int px, int py);

}  // namespace Orvanta
