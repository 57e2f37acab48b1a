#include "views/logic/TreemapTree.h"

#include "views/logic/ChartColours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

bool HasMeasurableTime(const ClassifierStats& row)
{
    return row.timePerTick > 0.0 && std::isfinite(row.timePerTick);
}

TreemapItem MakeItem(const ClassifierStats& row)
{
    TreemapItem item;
    item.family = row.classifier.family;
    item.genus = row.classifier.genus;
    item.species = row.classifier.species;
    const std::string& name = ClassifierDisplayName(row);
    item.label = name.empty() ? row.classifier.ToString() : name;
    item.tooltip = TreemapTooltip(row);
    item.share = row.timePerTick;
    return item;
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

std::string TreemapTooltip(const ClassifierStats& row)
{
    const std::string& name = ClassifierDisplayName(row);
    std::string tooltip = row.classifier.ToString();
    if (!name.empty()) {
        tooltip += '\n';
        tooltip += name;
    }
    char figures[1100];
    std::snprintf(figures, sizeof figures, "\n%.2f updates per tick (%d total)\n%.2f%% of the base tick budget",
                  row.updatesPerTick, static_cast<int>(row.totalUpdates), 100.0 * row.timePerTick);
    tooltip += figures;
    if (row.totalUpdates > 0 && std::isfinite(row.timePerUpdate)) {
        std::snprintf(figures, sizeof figures, "\n%.3g%% of the base tick budget per update",
                      100.0 * row.timePerUpdate);
        tooltip += figures;
    }
    return tooltip;
}

TreemapModel BuildTreemap(const ProfileReport& report, bool hasData, bool dark)
{
    TreemapModel model;
    if (!hasData) {
        return model;
    }

    // family -> genus -> rows of that genus in report order.
    std::map<std::int32_t, std::map<std::int32_t, std::vector<const ClassifierStats*>>> groups;
    for (const ClassifierStats& row : report.classifiers) {
        if (HasMeasurableTime(row)) {
            groups[row.classifier.family][row.classifier.genus].push_back(&row);
        }
    }

    model.root.children.reserve(groups.size());
    for (const auto& [family, genera] : groups) {
        TreemapNode familyNode;
        familyNode.key = family;
        familyNode.children.reserve(genera.size());
        for (const auto& [genus, rows] : genera) {
            TreemapNode genusNode;
            genusNode.key = genus;
            genusNode.items.reserve(rows.size());
            for (const ClassifierStats* row : rows) {
                genusNode.items.push_back(MakeItem(*row));
                genusNode.total += row->timePerTick;
            }
            familyNode.total += genusNode.total;
            familyNode.children.push_back(std::move(genusNode));
        }
        model.total += familyNode.total;
        model.root.children.push_back(std::move(familyNode));
    }
    model.root.total = model.total;

    // Only now is the tree complete, so the addresses of its items are final.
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
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        model.items[i]->colour = ChartColourRgb(static_cast<unsigned>(i), dark);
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
