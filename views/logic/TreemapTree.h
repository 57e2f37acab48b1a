#pragma once

#include "common/Theme.h"
#include "report/ProfileReport.h"
#include "views/logic/Squarify.h"
#include "views/logic/TreemapZoom.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

// What a merged area of small classifiers belongs to.
enum class TreemapGroup : std::uint8_t { Page, Family, Genus };

struct TreemapSmallArea;

// One classifier of the treemap: a leaf of the family/genus tree. It points
// at its row rather than copying the row's texts and figures: a report may
// hold a million rows, and the label and card text are made only for the
// items drawn or hovered. The report must outlive the model.
//
// An item may also be the TreemapSmallArea that stands for several
// classifiers too small to see on their own, which the layout merges into one
// rectangle of their genus (or family, or the page): then merged is set and
// row is null.
struct TreemapItem {
    const ClassifierStats* row = nullptr;
    double share = 0.0;  // the row's timePerTick, kept beside the rectangle for the layout
    TreemapRect rect;
    // The classifier's colour of the session (a merged area's grey), set by
    // AssignTreemapColours for the areas the last layout drew.
    Rgb colour;
    bool merged = false;  // (in the padding: an item stays 40 bytes)

    bool IsMerged() const { return merged; }
    // The merged area this item is, or null for a classifier.
    const TreemapSmallArea* AsSmallArea() const;
    // The classifier's key text; for a merged area, its group's.
    std::string KeyText() const;
    // The display name, else the key text; for a merged area
    // "<n> small classifiers of genus <f> <g>" ("of family <f>", or
    // "<n> small classifiers" for the page's).
    std::string Label() const;
};

// A merged area: how many classifiers, and whose.
struct TreemapSmallArea : TreemapItem {
    std::uint32_t smallCount = 0;  // 0: no area
    TreemapGroup smallGroup = TreemapGroup::Page;
    std::int32_t smallFamily = 0;
    std::int32_t smallGenus = 0;
};

inline const TreemapSmallArea* TreemapItem::AsSmallArea() const
{
    return merged ? static_cast<const TreemapSmallArea*>(this) : nullptr;
}

// A node of the tree: the root, a family (key = family number) or a genus
// (key = genus number). Only genus nodes hold items.
struct TreemapNode {
    std::int32_t key = 0;
    double total = 0.0;  // sum of the shares of every item below
    std::vector<TreemapNode> children;
    std::vector<TreemapItem> items;  // in report order
    TreemapRect rect;
    // The children (or, in a genus, the items) that the last layout found
    // too small to see, merged into one area; smallCount 0 when there are
    // none.
    TreemapSmallArea small;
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
    // The first rows with measurable time in the ranking every chart shares
    // (RankByTimePerTick), as many as there are colour slots: the leaders
    // whose colours are chosen together.
    std::vector<Classifier> leaders;
};

// Builds the tree of the rows with a positive, finite time per tick: families
// in ascending number, their genera in ascending number, the rows of a genus
// in report order. With hasData false the model stays empty. The items point
// at the report's rows: the report must outlive the model. Linear in the
// rows; nothing is sorted but the distinct families and genera.
TreemapModel BuildTreemap(const ProfileReport& report, bool hasData);

// Colours every area the last layout drew: a classifier in the colour it has
// on every page of the session (ClassifierColourRgb), a merged area of small
// classifiers grey as "Other" is. Only what is drawn takes a colour (and a
// classifier a slot in the session's colours), so a million rows cost no more
// than the areas on the page.
void AssignTreemapColours(TreemapModel& model, bool dark);

// Lays the tree out in a page of width x height pixels with margin pad:
// families in the area inside the margin, genera in their family, items in
// their genus. The family and genus lists end up sorted by total, largest
// first; the order of items is left alone (a genus's items are placed largest
// first, equal shares in report order). Rectangles of the previous layout are
// cleared first, so nothing is left where the new layout puts nothing.
//
// Two or more siblings whose areas would each be under minArea square pixels
// are laid out as one merged area of their parent (the node's small item),
// so that the page stays filled however many classifiers it holds; their own
// rectangles stay empty and nothing below them is laid out. With minArea 0
// nothing is merged.
void LayoutTreemap(TreemapModel& model, int width, int height, int pad, double minArea = 0.0);

// The same into area, showing what zoom asks for: every family, or one family
// (its genera filling the area), or one genus (its classifiers filling it).
// A zoom to a family or genus the model lacks lays out the level above.
void LayoutTreemapIn(TreemapModel& model, const TreemapRect& area, double minArea, const TreemapZoom& zoom);

// The item or merged area whose rectangle contains (px, py), or null: looked
// up through the family and genus rectangles, not item by item.
const TreemapItem* TreemapAreaAt(const TreemapModel& model, int px, int py);

// The place in items of the item whose rectangle contains (px, py), or -1
// (also for a merged area).
int TreemapItemAt(const TreemapModel& model, int px, int py);

// The child of node with the given key, or null.
TreemapNode* FindTreemapNode(TreemapNode& node, std::int32_t key);
const TreemapNode* FindTreemapNode(const TreemapNode& node, std::int32_t key);

// Calls draw for every item and merged area that the last layout gave a
// rectangle, walking the tree: the parts of the page the layout left empty
// (merged or too small) cost nothing.
template <typename Model, typename Draw>
void ForEachTreemapArea(Model& model, Draw&& draw);

namespace TreemapDetail {
template <typename Node, typename Draw>
void ForEachArea(Node& node, Draw& draw)
{
    if (node.rect.IsEmpty()) {
        return;
    }
    for (auto& child : node.children) {
        ForEachArea(child, draw);
    }
    for (auto& item : node.items) {
        if (!item.rect.IsEmpty()) {
            draw(item);
        }
    }
    if (node.small.smallCount > 0 && !node.small.rect.IsEmpty()) {
        draw(node.small);
    }
}
}  // namespace TreemapDetail

template <typename Model, typename Draw>
void ForEachTreemapArea(Model& model, Draw&& draw)
{
    TreemapDetail::ForEachArea(model.root, draw);
}

}  // namespace Orvanta
