#include "views/logic/TreemapTree.h"

#include "views/logic/ChartColours.h"
#include "views/logic/NumberText.h"
#include "views/logic/PieRanking.h"
#include "views/logic/TextDirection.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

// Family, then genus, then the report's order (rows point into one vector).
bool GroupsBefore(const ClassifierStats* a, const ClassifierStats* b)
{
    if (a->classifier.family != b->classifier.family) {
        return a->classifier.family < b->classifier.family;
    }
    if (a->classifier.genus != b->classifier.genus) {
        return a->classifier.genus < b->classifier.genus;
    }
    return std::less<const ClassifierStats*>()(a, b);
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

    std::vector<const ClassifierStats*> rows;
    rows.reserve(report.classifiers.size());
    for (const ClassifierStats& row : report.classifiers) {
        if (HasMeasurableTime(row)) {
            rows.push_back(&row);
        }
    }

    // Every row with measurable time ranks before every row without, so a
    // row's place among these rows is its place in the whole report's ranking.
    std::vector<unsigned> colourIndex(report.classifiers.size(), 0);
    {
        const std::vector<const ClassifierStats*> ranked = RankByTimePerTick(rows);
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            colourIndex[static_cast<std::size_t>(ranked[i] - report.classifiers.data())] = static_cast<unsigned>(i);
        }
    }

    std::sort(rows.begin(), rows.end(), GroupsBefore);
    for (std::size_t i = 0; i < rows.size();) {
        TreemapNode familyNode;
        familyNode.key = rows[i]->classifier.family;
        while (i < rows.size() && rows[i]->classifier.family == familyNode.key) {
            TreemapNode genusNode;
            genusNode.key = rows[i]->classifier.genus;
            std::size_t end = i;
            while (end < rows.size() && rows[end]->classifier.family == familyNode.key &&
                   rows[end]->classifier.genus == genusNode.key) {
                ++end;
            }
            genusNode.items.reserve(end - i);
            for (; i < end; ++i) {
                const ClassifierStats& row = *rows[i];
                genusNode.items.push_back(
                    MakeItem(row, colourIndex[static_cast<std::size_t>(&row - report.classifiers.data())]));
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
    model.items.reserve(rows.size());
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
