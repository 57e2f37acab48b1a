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

TreemapItem MakeItem(const ClassifierStats& row, unsigned colourIndex)
{
    TreemapItem item;
    item.family = row.classifier.family;
    item.genus = row.classifier.genus;
    item.species = row.classifier.species;
    item.totalUpdates = row.totalUpdates;
    item.share = row.timePerTick;
    item.updatesPerTick = row.updatesPerTick;
    item.timePerUpdate = row.timePerUpdate;
    item.name = ClassifierDisplayName(row);
    item.colourIndex = colourIndex;
    return item;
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

void SquarifyItems(std::vector<TreemapItem>& items, const TreemapRect& area)
{
    std::vector<SquarifyElement> elements;
    elements.reserve(items.size());
    for (TreemapItem& item : items) {
        elements.push_back(SquarifyElement{item.share, &item.rect});
    }
    Squarify(elements, area);
}

}  // namespace

std::string TreemapItem::KeyText() const
{
    return Classifier{family, genus, species}.ToString();
}

std::string TreemapItem::Label() const
{
    return name.empty() ? KeyText() : name;
}

std::string TreemapTooltip(const TreemapItem& item)
{
    std::string tooltip = item.KeyText();
    if (!item.name.empty()) {
        tooltip += '\n';
        AppendIsolated(tooltip, item.name);
    }
    tooltip += '\n';
    tooltip += FixedText(item.updatesPerTick, 2);
    tooltip += " updates per tick (";
    tooltip += IntegerText(item.totalUpdates);
    tooltip += " total)\n";
    tooltip += FixedText(100.0 * item.share, 2);
    tooltip += "% of the base tick budget";
    if (item.totalUpdates > 0 && std::isfinite(item.timePerUpdate)) {
        tooltip += '\n';
        tooltip += GeneralText(100.0 * item.timePerUpdate, 3);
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
    std::vector<KeyedRow> keys;
    std::vector<KeyedRow> scratch;
    keys.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (HasMeasurableTime(all[i])) {
            keys.push_back(KeyedRow{RankKey(all[i].timePerTick), static_cast<std::uint32_t>(i)});
        }
    }

    // Every row with measurable time ranks before every row without, so a
    // row's place among these rows is its place in the whole report's ranking
    // (equal times in report order, as RankByTimePerTick has them).
    std::vector<unsigned> colourIndex(all.size(), 0);
    SortKeyedRows(keys, scratch);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        colourIndex[keys[i].row] = static_cast<unsigned>(i);
    }

    // The same rows again, in the report's order so that they are read in
    // the order they lie in memory, now by family and genus.
    keys.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (HasMeasurableTime(all[i])) {
            keys.push_back(KeyedRow{GroupKey(all[i].classifier), static_cast<std::uint32_t>(i)});
        }
    }
    SortKeyedRows(keys, scratch);
    for (std::size_t i = 0; i < keys.size();) {
        TreemapNode familyNode;
        familyNode.key = all[keys[i].row].classifier.family;
        const std::uint64_t familyKey = keys[i].key >> 32;
        while (i < keys.size() && keys[i].key >> 32 == familyKey) {
            TreemapNode genusNode;
            genusNode.key = all[keys[i].row].classifier.genus;
            std::size_t end = i;
            while (end < keys.size() && keys[end].key == keys[i].key) {
                ++end;
            }
            genusNode.items.reserve(end - i);
            for (; i < end; ++i) {
                const ClassifierStats& row = all[keys[i].row];
                genusNode.items.push_back(MakeItem(row, colourIndex[keys[i].row]));
                genusNode.total += row.timePerTick;
            }
            familyNode.total += genusNode.total;
            familyNode.children.push_back(std::move(genusNode));
        }
        model.total += familyNode.total;
        model.root.children.push_back(std::move(familyNode));
    }
    model.root.total = model.total;

    // Only now is the tree complete, so the addresses of its items are final.
    model.items.reserve(keys.size());
    for (TreemapNode& familyNode : model.root.children) {
        for (TreemapNode& genusNode : familyNode.children) {
            for (TreemapItem& item : genusNode.items) {
                model.items.push_back(&item);
            }
        }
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
    for (TreemapNode& familyNode : model.root.children) {
        SquarifyNodes(familyNode.children, familyNode.rect);
        for (TreemapNode& genusNode : familyNode.children) {
            if (genusNode.items.empty() || genusNode.rect.IsEmpty() || !(genusNode.total > 0.0)) {
                continue;
            }
            SquarifyItems(genusNode.items, genusNode.rect);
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
