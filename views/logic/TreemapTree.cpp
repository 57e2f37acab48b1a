#include "views/logic/TreemapTree.h"

#include "views/logic/ChartColours.h"
#include "views/logic/KeyedRowSort.h"
#include "views/logic/NumberText.h"
#include "views/logic/TextDirection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Orvanta {

namespace {

bool HasMeasurableTime(const ClassifierStats& row)
{
    return row.timePerTick > 0.0 && std::isfinite(row.timePerTick);
}

// Ascending family, then ascending genus: both signed numbers, turned into
// unsigned ones of the same order.
std::uint64_t GroupKey(const Classifier& classifier)
{
    const auto order = [](std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; };
    return (static_cast<std::uint64_t>(order(classifier.family)) << 32) | order(classifier.genus);
}

// Descending time per tick. Every time here is positive and finite, and for
// positive doubles the order of the bit patterns is the order of the values.
std::uint64_t RankKey(double timePerTick)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &timePerTick, sizeof bits);
    return ~bits;
}

void ClearRects(TreemapNode& node)
{
    node.rect = TreemapRect{};
    for (TreemapItem& item : node.items) {
        item.rect = TreemapRect{};
    }
    for (TreemapNode& child : node.children) {
        ClearRects(child);
    }
}

// Sorts the nodes by total, largest first, and lays them out in area.
void SquarifyNodes(std::vector<TreemapNode>& nodes, const TreemapRect& area)
{
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const TreemapNode& a, const TreemapNode& b) { return a.total > b.total; });
    std::vector<SquarifyElement> elements;
    elements.reserve(nodes.size());
    for (TreemapNode& node : nodes) {
        elements.push_back(SquarifyElement{node.total, &node.rect});
    }
    Squarify(elements, area);
}

// The genus's items in layout order, which is the order Squarify sorts them
// into, with their total summed in report order as Squarify sums them: the
// layout Squarify gives the items in report order, without its sort.
void SquarifyItems(TreemapNode& genus, const TreemapRect& area, std::vector<SquarifyElement>& elements)
{
    elements.clear();
    elements.reserve(genus.layoutOrder.size());
    for (const std::uint32_t place : genus.layoutOrder) {
        TreemapItem& item = genus.items[place];
        elements.push_back(SquarifyElement{item.share, &item.rect});
    }
    SquarifySorted(elements, area, genus.total);
}

}  // namespace

std::string TreemapItem::KeyText() const
{
    return row->classifier.ToString();
}

std::string TreemapItem::Label() const
{
    const std::string& name = ClassifierDisplayName(*row);
    return name.empty() ? KeyText() : name;
}

std::string TreemapTooltip(const TreemapItem& item)
{
    const ClassifierStats& row = *item.row;
    const std::string& name = ClassifierDisplayName(row);
    std::string tooltip = item.KeyText();
    if (!name.empty()) {
        tooltip += '\n';
        AppendIsolated(tooltip, name);
    }
    tooltip += '\n';
    tooltip += FixedText(row.updatesPerTick, 2);
    tooltip += " updates per tick (";
    tooltip += IntegerText(row.totalUpdates);
    tooltip += " total)\n";
    tooltip += FixedText(100.0 * item.share, 2);
    tooltip += "% of the base tick budget";
    if (row.totalUpdates > 0 && std::isfinite(row.timePerUpdate)) {
        tooltip += '\n';
        tooltip += GeneralText(100.0 * row.timePerUpdate, 3);
        tooltip += "% of the base tick budget per update";
    }
    return tooltip;
}

TreemapModel BuildTreemap(const ProfileReport& report, bool hasData, bool dark)
{
    TreemapModel model;
    if (!hasData) {
        return model;
    }

    // The rows are read in the order they lie in memory wherever the build
    // can: a million rows don't fit in any cache.
    const std::vector<ClassifierStats>& all = report.classifiers;
    std::vector<KeyedRow> ranked;
    std::vector<KeyedRow> grouped;
    ranked.reserve(all.size());
    grouped.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (HasMeasurableTime(all[i])) {
            const auto row = static_cast<std::uint32_t>(i);
            ranked.push_back(KeyedRow{RankKey(all[i].timePerTick), row});
            grouped.push_back(KeyedRow{GroupKey(all[i].classifier), row});
        }
    }
    std::vector<KeyedRow> scratch;
    SortKeyedRows(grouped, scratch);
    // Every row with measurable time ranks before every row without, so a
    // row's place among these rows is its place in the whole report's ranking
    // (equal times in report order, as RankByTimePerTick has them).
    SortKeyedRows(ranked, scratch);
    scratch = std::vector<KeyedRow>();

    // The nodes: families in ascending number, their genera in ascending
    // number. genusOfRow is each row's genus, counted in that order.
    std::vector<std::uint32_t> genusOfRow(all.size(), 0);
    std::vector<std::uint32_t> genusSize;
    for (std::size_t i = 0; i < grouped.size();) {
        TreemapNode& familyNode = model.root.children.emplace_back();
        familyNode.key = all[grouped[i].row].classifier.family;
        const std::uint64_t familyKey = grouped[i].key >> 32;
        while (i < grouped.size() && grouped[i].key >> 32 == familyKey) {
            TreemapNode& genusNode = familyNode.children.emplace_back();
            genusNode.key = all[grouped[i].row].classifier.genus;
            const std::uint64_t genusKey = grouped[i].key;
            const auto genus = static_cast<std::uint32_t>(genusSize.size());
            std::uint32_t size = 0;
            for (; i < grouped.size() && grouped[i].key == genusKey; ++i, ++size) {
                genusOfRow[grouped[i].row] = genus;
            }
            genusSize.push_back(size);
        }
    }
    grouped = std::vector<KeyedRow>();
    // The tree's shape is final, so the addresses of its nodes are too.
    std::vector<TreemapNode*> genusNodes;
    genusNodes.reserve(genusSize.size());
    for (TreemapNode& familyNode : model.root.children) {
        for (TreemapNode& genusNode : familyNode.children) {
            genusNode.items.reserve(genusSize[genusNodes.size()]);
            genusNode.layoutOrder.reserve(genusSize[genusNodes.size()]);
            genusNodes.push_back(&genusNode);
        }
    }

    std::vector<std::uint32_t> colourIndex(all.size(), 0);
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        colourIndex[ranked[rank].row] = static_cast<std::uint32_t>(rank);
    }
    // The items, in report order within their genus; placeOfRow is each
    // row's place among its genus's items.
    std::vector<std::uint32_t> placeOfRow(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (HasMeasurableTime(all[i])) {
            TreemapNode& genusNode = *genusNodes[genusOfRow[i]];
            placeOfRow[i] = static_cast<std::uint32_t>(genusNode.items.size());
            genusNode.items.push_back(TreemapItem{&all[i], all[i].timePerTick, TreemapRect{}, colourIndex[i], Rgb{}});
            genusNode.total += all[i].timePerTick;
        }
    }
    // In ranking order, the layout order of every genus.
    for (const KeyedRow& entry : ranked) {
        genusNodes[genusOfRow[entry.row]]->layoutOrder.push_back(placeOfRow[entry.row]);
    }

    // Totals summed in the same order as the items, genus by genus.
    model.items.reserve(ranked.size());
    for (TreemapNode& familyNode : model.root.children) {
        for (TreemapNode& genusNode : familyNode.children) {
            familyNode.total += genusNode.total;
            for (TreemapItem& item : genusNode.items) {
                model.items.push_back(&item);
            }
        }
        model.total += familyNode.total;
    }
    model.root.total = model.total;
    AssignTreemapColours(model, dark);
    return model;
}

void AssignTreemapColours(TreemapModel& model, bool dark)
{
    for (TreemapItem* item : model.items) {
        item->colour = ChartColourRgb(item->colourIndex, dark);
    }
}

void LayoutTreemap(TreemapModel& model, int width, int height, int pad)
{
    ClearRects(model.root);
    model.root.rect = TreemapRect{pad, pad, std::max(width - 2 * pad, 0), std::max(height - 2 * pad, 0)};
    if (model.items.empty() || !(model.total > 0.0)) {
        return;
    }
    SquarifyNodes(model.root.children, model.root.rect);
    std::vector<SquarifyElement> elements;
    for (TreemapNode& familyNode : model.root.children) {
        SquarifyNodes(familyNode.children, familyNode.rect);
        for (TreemapNode& genusNode : familyNode.children) {
            if (genusNode.items.empty() || genusNode.rect.IsEmpty() || !(genusNode.total > 0.0)) {
                continue;
            }
            SquarifyItems(genusNode, genusNode.rect, elements);
        }
    }
}

int TreemapItemAt(const TreemapModel& model, int px, int py)
{
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        if (model.items[i]->rect.Contains(px, py)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Orvanta
