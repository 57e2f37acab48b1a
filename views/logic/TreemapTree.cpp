#include "views/logic/TreemapTree.h"

#include "views/logic/ChartColours.h"
#include "views/logic/KeyedRowSort.h"
#include "views/logic/NumberText.h"
#include "views/logic/TextDirection.h"
#include "views/logic/TimeUnits.h"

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
    node.small = TreemapSmallArea{};
    for (TreemapItem& item : node.items) {
        item.rect = TreemapRect{};
    }
    for (TreemapNode& child : node.children) {
        ClearRects(child);
    }
}

std::uint32_t ClassifiersBelow(const TreemapNode& node)
{
    auto count = static_cast<std::uint32_t>(node.items.size());
    for (const TreemapNode& child : node.children) {
        count += ClassifiersBelow(child);
    }
    return count;
}

// The largest item below node: the first of a genus's layout order, the one
// ranked first among the children's.
const TreemapItem* LargestBelow(const TreemapNode& node)
{
    if (!node.layoutOrder.empty()) {
        return &node.items[node.layoutOrder.front()];
    }
    const TreemapItem* largest = nullptr;
    for (const TreemapNode& child : node.children) {
        const TreemapItem* candidate = LargestBelow(child);
        if (candidate != nullptr && (largest == nullptr || candidate->colourIndex < largest->colourIndex)) {
            largest = candidate;
        }
    }
    return largest;
}

// How many of a list sorted largest first keep their own rectangle: all but
// the tail whose areas would each be under minArea, unless that tail holds
// fewer than two (one small rectangle is as good as a merged one). Found by
// halving, since the list is sorted: a genus may hold a million items.
template <typename Weight>
std::size_t KeptCount(std::size_t size, double scale, double minArea, Weight&& weight)
{
    std::size_t low = 0;  // every place before low is large enough
    std::size_t high = size;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (weight(middle) * scale < minArea) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return size - low < 2 ? size : low;
}

void StartSmallArea(TreemapSmallArea& small, TreemapGroup group, std::int32_t family, std::int32_t genus,
                    const TreemapItem* largest)
{
    small.merged = true;
    small.smallGroup = group;
    small.smallFamily = family;
    small.smallGenus = genus;
    if (largest != nullptr) {
        small.colourIndex = largest->colourIndex;
        small.colour = largest->colour;
    }
}

// Sorts the nodes by total, largest first, and lays them out in area, those
// too small to see merged into parent.small.
void SquarifyNodes(TreemapNode& parent, TreemapGroup group, double minArea)
{
    std::vector<TreemapNode>& nodes = parent.children;
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const TreemapNode& a, const TreemapNode& b) { return a.total > b.total; });
    const TreemapRect& area = parent.rect;
    const double scale = static_cast<double>(area.width) * area.height / parent.total;
    const std::size_t kept =
        KeptCount(nodes.size(), scale, minArea, [&nodes](std::size_t i) { return nodes[i].total; });
    std::vector<SquarifyElement> elements;
    elements.reserve(kept + 1);
    for (std::size_t i = 0; i < kept; ++i) {
        elements.push_back(SquarifyElement{nodes[i].total, &nodes[i].rect});
    }
    if (kept < nodes.size()) {
        TreemapSmallArea& small = parent.small;
        const TreemapItem* largest = nullptr;
        for (std::size_t i = kept; i < nodes.size(); ++i) {
            small.share += nodes[i].total;
            small.smallCount += ClassifiersBelow(nodes[i]);
            const TreemapItem* candidate = LargestBelow(nodes[i]);
            if (largest == nullptr || (candidate != nullptr && candidate->colourIndex < largest->colourIndex)) {
                largest = candidate;
            }
        }
        StartSmallArea(small, group, group == TreemapGroup::Family ? parent.key : 0, 0, largest);
        elements.push_back(SquarifyElement{small.share, &small.rect});
    }
    Squarify(elements, area);
}

// The genus's items in layout order, which is the order Squarify sorts them
// into, with their total summed in report order as Squarify sums them: the
// layout Squarify gives the items in report order, without its sort. Items
// too small to see are merged into genus.small, placed in that order by its
// share.
void SquarifyItems(TreemapNode& genus, std::int32_t family, double minArea, std::vector<SquarifyElement>& elements)
{
    const TreemapRect& area = genus.rect;
    const double scale = static_cast<double>(area.width) * area.height / genus.total;
    const std::vector<std::uint32_t>& order = genus.layoutOrder;
    const std::size_t kept = KeptCount(order.size(), scale, minArea,
                                       [&genus, &order](std::size_t i) { return genus.items[order[i]].share; });
    elements.clear();
    elements.reserve(kept + 1);
    for (std::size_t i = 0; i < kept; ++i) {
        TreemapItem& item = genus.items[order[i]];
        elements.push_back(SquarifyElement{item.share, &item.rect});
    }
    if (kept < order.size()) {
        TreemapSmallArea& small = genus.small;
        for (std::size_t i = kept; i < order.size(); ++i) {
            small.share += genus.items[order[i]].share;
        }
        small.smallCount = static_cast<std::uint32_t>(order.size() - kept);
        StartSmallArea(small, TreemapGroup::Genus, family, genus.key, &genus.items[order[kept]]);
        // After every item at least as large, as a stable sort would put it.
        const auto at = std::find_if(elements.begin(), elements.end(),
                                     [&small](const SquarifyElement& e) { return e.weight < small.share; });
        elements.insert(at, SquarifyElement{small.share, &small.rect});
    }
    SquarifySorted(elements, area, genus.total);
}

void AssignSmallColours(TreemapNode& node, bool dark)
{
    if (node.small.smallCount > 0) {
        node.small.colour = ChartColourRgb(node.small.colourIndex, dark);
    }
    for (TreemapNode& child : node.children) {
        AssignSmallColours(child, dark);
    }
}

const TreemapItem* AreaIn(const TreemapNode& node, int px, int py)
{
    for (const TreemapNode& child : node.children) {
        if (child.rect.Contains(px, py)) {
            return AreaIn(child, px, py);
        }
    }
    for (const TreemapItem& item : node.items) {
        if (item.rect.Contains(px, py)) {
            return &item;
        }
    }
    if (node.small.smallCount > 0 && node.small.rect.Contains(px, py)) {
        return &node.small;
    }
    return nullptr;
}

}  // namespace

std::string TreemapItem::KeyText() const
{
    const TreemapSmallArea* small = AsSmallArea();
    if (small == nullptr) {
        return row->classifier.ToString();
    }
    switch (small->smallGroup) {
    case TreemapGroup::Genus:
        return std::to_string(small->smallFamily) + ' ' + std::to_string(small->smallGenus);
    case TreemapGroup::Family:
        return std::to_string(small->smallFamily);
    case TreemapGroup::Page:
        break;
    }
    return {};
}

std::string TreemapItem::Label() const
{
    if (const TreemapSmallArea* small = AsSmallArea()) {
        std::string label = IntegerText(small->smallCount) + " small classifiers";
        switch (small->smallGroup) {
        case TreemapGroup::Genus:
            return label + " of genus " + KeyText();
        case TreemapGroup::Family:
            return label + " of family " + KeyText();
        case TreemapGroup::Page:
            break;
        }
        return label;
    }
    const std::string& name = ClassifierDisplayName(*row);
    return name.empty() ? KeyText() : name;
}

std::string TreemapTooltip(const TreemapItem& item)
{
    if (item.IsMerged()) {
        std::string tooltip = item.Label();
        tooltip += ", each too small to show\n";
        tooltip += FixedText(100.0 * item.share, 2);
        tooltip += "% of the base tick budget";
        return tooltip;
    }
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
        if (const TimeDisplay& time = CurrentTimeDisplay(); time.unit != TimeUnit::BaseTicks) {
            tooltip += TimeWithUnitText(row.timePerUpdate, time) + " per update";
        } else {
            tooltip += GeneralText(100.0 * row.timePerUpdate, 3);
            tooltip += "% of the base tick budget per update";
        }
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
    AssignSmallColours(model.root, dark);
}

void LayoutTreemap(TreemapModel& model, int width, int height, int pad, double minArea)
{
    ClearRects(model.root);
    model.root.rect = TreemapRect{pad, pad, std::max(width - 2 * pad, 0), std::max(height - 2 * pad, 0)};
    if (model.items.empty() || !(model.total > 0.0) || model.root.rect.IsEmpty()) {
        return;
    }
    SquarifyNodes(model.root, TreemapGroup::Page, minArea);
    std::vector<SquarifyElement> elements;
    for (TreemapNode& familyNode : model.root.children) {
        if (familyNode.rect.IsEmpty() || !(familyNode.total > 0.0)) {
            continue;
        }
        SquarifyNodes(familyNode, TreemapGroup::Family, minArea);
        for (TreemapNode& genusNode : familyNode.children) {
            if (genusNode.items.empty() || genusNode.rect.IsEmpty() || !(genusNode.total > 0.0)) {
                continue;
            }
            SquarifyItems(genusNode, familyNode.key, minArea, elements);
        }
    }
}

const TreemapItem* TreemapAreaAt(const TreemapModel& model, int px, int py)
{
    return model.root.rect.Contains(px, py) ? AreaIn(model.root, px, py) : nullptr;
}

int TreemapItemAt(const TreemapModel& model, int px, int py)
{
    const TreemapItem* area = TreemapAreaAt(model, px, py);
    if (area == nullptr || area->IsMerged()) {
        return -1;
    }
    const auto at = std::find(model.items.begin(), model.items.end(), area);
    return at == model.items.end() ? -1 : static_cast<int>(at - model.items.begin());
}

}  // namespace Orvanta
