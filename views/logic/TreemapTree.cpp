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

    const std::vector<ClassifierStats>& all = report.classifiers;
    std::vector<KeyedRow> ranked;
    std::vector<KeyedRow> grouped;
    std::vector<KeyedRow> scratch;
    ranked.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (HasMeasurableTime(all[i])) {
            ranked.push_back(KeyedRow{RankKey(all[i].timePerTick), static_cast<std::uint32_t>(i)});
        }
    }
    // The same rows by family and genus, taken in the report's order so that
    // they are read in the order they lie in memory.
    grouped.reserve(ranked.size());
    for (const KeyedRow& entry : ranked) {
        grouped.push_back(KeyedRow{GroupKey(all[entry.row].classifier), entry.row});
    }
    SortKeyedRows(grouped, scratch);
    // Every row with measurable time ranks before every row without, so a
    // row's place among these rows is its place in the whole report's ranking
    // (equal times in report order, as RankByTimePerTick has them).
    SortKeyedRows(ranked, scratch);
    scratch = std::vector<KeyedRow>();
    std::vector<std::uint32_t> colourIndex(all.size(), 0);
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        colourIndex[ranked[rank].row] = static_cast<std::uint32_t>(rank);
    }

    // Per row: its genus (in the order of the tree) and its place there.
    std::vector<std::uint32_t> genusOfRow(all.size(), 0);
    std::vector<std::uint32_t> placeOfRow(all.size(), 0);
    std::uint32_t genera = 0;
    for (std::size_t i = 0; i < grouped.size();) {
        TreemapNode familyNode;
        familyNode.key = all[grouped[i].row].classifier.family;
        const std::uint64_t familyKey = grouped[i].key >> 32;
        while (i < grouped.size() && grouped[i].key >> 32 == familyKey) {
            TreemapNode genusNode;
            genusNode.key = all[grouped[i].row].classifier.genus;
            std::size_t end = i;
            while (end < grouped.size() && grouped[end].key == grouped[i].key) {
                ++end;
            }
            genusNode.items.reserve(end - i);
            genusNode.layoutOrder.reserve(end - i);
            for (; i < end; ++i) {
                const std::uint32_t row = grouped[i].row;
                genusOfRow[row] = genera;
                placeOfRow[row] = static_cast<std::uint32_t>(genusNode.items.size());
                genusNode.items.push_back(
                    TreemapItem{&all[row], all[row].timePerTick, TreemapRect{}, colourIndex[row], Rgb{}});
                genusNode.total += all[row].timePerTick;
            }
            ++genera;
            familyNode.total += genusNode.total;
            familyNode.children.push_back(std::move(genusNode));
        }
        model.total += familyNode.total;
        model.root.children.push_back(std::move(familyNode));
    }
    model.root.total = model.total;

    // Only now is the tree complete, so the addresses of its nodes and items
    // are final.
    std::vector<TreemapNode*> genusNodes;
    genusNodes.reserve(genera);
    model.items.reserve(grouped.size());
    for (TreemapNode& familyNode : model.root.children) {
        for (TreemapNode& genusNode : familyNode.children) {
            genusNodes.push_back(&genusNode);
            for (TreemapItem& item : genusNode.items) {
                model.items.push_back(&item);
            }
        }
    }

    // In ranking order, the layout order of every genus.
    for (const KeyedRow& entry : ranked) {
        genusNodes[genusOfRow[entry.row]]->layoutOrder.push_back(placeOfRow[entry.row]);
    }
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
