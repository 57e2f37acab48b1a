#include "views/logic/TreemapTree.h"

#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/PieRanking.h"
#include "views/logic/NumberText.h"
#include "views/logic/TextDirection.h"
#include "views/logic/TimeUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The genera of a report, numbered in the order they first appear: an open
// addressing table from the group key, grown to stay at most half full. A
// report holds a few hundred genera and may hold a million rows, so each
// row's lookup must cost a few instructions, and a row of the same genus as
// the one before costs none.
class GenusNumbers {
public:
    GenusNumbers() : slots(64, Empty()) {}

    std::uint32_t NumberOf(std::uint64_t key)
    {
        if (key == lastKey && !keys.empty()) {
            return lastNumber;
        }
        std::size_t at = Home(key);
        while (slots[at].number != kNone && slots[at].key != key) {
            at = (at + 1) & (slots.size() - 1);
        }
        if (slots[at].number == kNone) {
            slots[at] = Slot{key, static_cast<std::uint32_t>(keys.size())};
            keys.push_back(key);
            if (2 * keys.size() > slots.size()) {
                Grow();
                return Remember(key, NumberOf(key));
            }
        }
        return Remember(key, slots[at].number);
    }

    // The keys by number.
    const std::vector<std::uint64_t>& Keys() const { return keys; }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Slot {
        std::uint64_t key;
        std::uint32_t number;
    };
    static Slot Empty() { return Slot{0, kNone}; }

    std::size_t Home(std::uint64_t key) const
    {
        // Fibonacci hashing: the key's bits spread over the table's.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots.size() - 1);
    }

    std::uint32_t Remember(std::uint64_t key, std::uint32_t number)
    {
        lastKey = key;
        lastNumber = number;
        return number;
    }

    void Grow()
    {
        slots.assign(slots.size() * 2, Empty());
        for (std::uint32_t number = 0; number < keys.size(); ++number) {
            std::size_t at = Home(keys[number]);
            while (slots[at].number != kNone) {
                at = (at + 1) & (slots.size() - 1);
            }
            slots[at] = Slot{keys[number], number};
        }
    }

    std::vector<Slot> slots;
    std::vector<std::uint64_t> keys;
    std::uint64_t lastKey = 0;
    std::uint32_t lastNumber = 0;
};

// Clears what the last layout gave a rectangle; the items of a genus it did
// not lay out have none.
void ClearRects(TreemapNode& node)
{
    const bool laidOut = !node.rect.IsEmpty();
    node.rect = TreemapRect{};
    node.small = TreemapSmallArea{};
    if (laidOut) {
        for (TreemapItem& item : node.items) {
            item.rect = TreemapRect{};
        }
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

// How many of a list sorted largest first keep their own rectangle: all but
// the tail whose areas would each be under minArea, unless that tail holds
// fewer than two (one small rectangle is as good as a merged one). Found by
// halving, since the list is sorted.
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

void StartSmallArea(TreemapSmallArea& small, TreemapGroup group, std::int32_t family, std::int32_t genus)
{
    small.merged = true;
    small.smallGroup = group;
    small.smallFamily = family;
    small.smallGenus = genus;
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
        for (std::size_t i = kept; i < nodes.size(); ++i) {
            small.share += nodes[i].total;
            small.smallCount += ClassifiersBelow(nodes[i]);
        }
        StartSmallArea(small, group, group == TreemapGroup::Family ? parent.key : 0, 0);
        elements.push_back(SquarifyElement{small.share, &small.rect});
    }
    Squarify(elements, area);
}

// Scratch space of one layout, kept from genus to genus.
struct ItemScratch {
    std::vector<std::uint32_t> kept;
    std::vector<SquarifyElement> elements;
};

// Lays out the genus's items largest first, equal shares in report order,
// with their total summed in report order as Squarify sums them: the layout
// Squarify gives the items in report order. Items too small to see (two or
// more whose areas would each be under minArea) are merged into genus.small,
// placed in that order by its share. Only the items kept are sorted: one pass
// finds them, and a page has room for few, however many the genus holds.
void SquarifyItems(TreemapNode& genus, std::int32_t family, double minArea, ItemScratch& scratch)
{
    const TreemapRect& area = genus.rect;
    const double scale = static_cast<double>(area.width) * area.height / genus.total;
    std::vector<std::uint32_t>& kept = scratch.kept;
    kept.clear();
    TreemapSmallArea& small = genus.small;
    for (std::size_t i = 0; i < genus.items.size(); ++i) {
        if (genus.items[i].share * scale < minArea) {
            small.share += genus.items[i].share;
            ++small.smallCount;
        } else {
            kept.push_back(static_cast<std::uint32_t>(i));
        }
    }
    if (small.smallCount < 2) {
        small = TreemapSmallArea{};
        kept.resize(genus.items.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            kept[i] = static_cast<std::uint32_t>(i);
        }
    }
    std::sort(kept.begin(), kept.end(), [&genus](std::uint32_t a, std::uint32_t b) {
        const double shareA = genus.items[a].share;
        const double shareB = genus.items[b].share;
        return shareA > shareB || (shareA == shareB && a < b);
    });
    std::vector<SquarifyElement>& elements = scratch.elements;
    elements.clear();
    elements.reserve(kept.size() + 1);
    for (const std::uint32_t i : kept) {
        elements.push_back(SquarifyElement{genus.items[i].share, &genus.items[i].rect});
    }
    if (small.smallCount > 0) {
        StartSmallArea(small, TreemapGroup::Genus, family, genus.key);
        // After every item at least as large, as a stable sort would put it.
        const auto at = std::find_if(elements.begin(), elements.end(),
                                     [&small](const SquarifyElement& e) { return e.weight < small.share; });
        elements.insert(at, SquarifyElement{small.share, &small.rect});
    }
    SquarifySorted(elements, area, genus.total);
}

// The family's genera in its rectangle, and each genus's items in its own.
void LayoutFamily(TreemapNode& familyNode, double minArea, ItemScratch& scratch)
{
    if (familyNode.rect.IsEmpty() || !(familyNode.total > 0.0)) {
        return;
    }
    SquarifyNodes(familyNode, TreemapGroup::Family, minArea);
    for (TreemapNode& genusNode : familyNode.children) {
        if (genusNode.items.empty() || genusNode.rect.IsEmpty() || !(genusNode.total > 0.0)) {
            continue;
        }
        SquarifyItems(genusNode, familyNode.key, minArea, scratch);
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

TreemapModel BuildTreemap(const ProfileReport& report, bool hasData)
{
    TreemapModel model;
    if (!hasData) {
        return model;
    }

    // The rows are read once, in the order they lie in memory: a million rows
    // fit in no cache. Each row's genus, numbered as first met, and its share
    // go into arrays of their own, which the rest reads; so do the report's
    // leaders in the ranking every chart shares.
    const std::vector<ClassifierStats>& all = report.classifiers;
    constexpr std::uint32_t kLeftOut = 0xFFFFFFFFu;
    std::vector<std::uint32_t> genusOfRow(all.size(), kLeftOut);
    std::vector<double> shareOfRow(all.size(), 0.0);
    std::vector<std::uint32_t> genusSize;
    std::vector<const ClassifierStats*> leaders;
    leaders.reserve(kClassifierColourSlots + 1);
    GenusNumbers numbers;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ClassifierStats& row = all[i];
        if (!HasMeasurableTime(row)) {
            continue;
        }
        const std::uint32_t number = numbers.NumberOf(GroupKey(row.classifier));
        if (number == genusSize.size()) {
            genusSize.push_back(0);
        }
        ++genusSize[number];
        genusOfRow[i] = number;
        shareOfRow[i] = row.timePerTick;
        if (leaders.size() < kClassifierColourSlots || RanksBefore(&row, leaders.back())) {
            leaders.insert(std::upper_bound(leaders.begin(), leaders.end(), &row, RanksBefore), &row);
            if (leaders.size() > kClassifierColourSlots) {
                leaders.pop_back();
            }
        }
    }
    model.leaders.reserve(leaders.size());
    for (const ClassifierStats* row : leaders) {
        model.leaders.push_back(row->classifier);
    }

    // The nodes: families in ascending number, their genera in ascending
    // number; only the distinct genera are sorted.
    const std::vector<std::uint64_t>& keys = numbers.Keys();
    std::vector<std::uint32_t> byKey(keys.size());
    for (std::uint32_t number = 0; number < byKey.size(); ++number) {
        byKey[number] = number;
    }
    std::sort(byKey.begin(), byKey.end(), [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<TreemapNode*> genusNodes(keys.size(), nullptr);
    for (std::size_t place = 0; place < byKey.size();) {
        TreemapNode& familyNode = model.root.children.emplace_back();
        const std::uint64_t familyKey = keys[byKey[place]] >> 32;
        familyNode.key = static_cast<std::int32_t>(static_cast<std::uint32_t>(familyKey) ^ 0x80000000u);
        std::size_t end = place;
        while (end < byKey.size() && keys[byKey[end]] >> 32 == familyKey) {
            ++end;
        }
        familyNode.children.resize(end - place);
        for (std::size_t g = 0; place < end; ++place, ++g) {
            const std::uint32_t number = byKey[place];
            TreemapNode& genusNode = familyNode.children[g];
            genusNode.key = static_cast<std::int32_t>(static_cast<std::uint32_t>(keys[number]) ^ 0x80000000u);
            genusNode.items.reserve(genusSize[number]);
            genusNodes[number] = &genusNode;
        }
    }
    // The tree's shape is final, so the addresses of its nodes are too.

    // The items, in report order within their genus.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (genusOfRow[i] != kLeftOut) {
            TreemapNode& genusNode = *genusNodes[genusOfRow[i]];
            genusNode.items.push_back(TreemapItem{&all[i], shareOfRow[i], TreemapRect{}, Rgb{}});
            genusNode.total += shareOfRow[i];
        }
    }

    // Totals summed in the same order as the items, genus by genus.
    std::size_t itemCount = 0;
    for (const std::uint32_t size : genusSize) {
        itemCount += size;
    }
    model.items.reserve(itemCount);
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
    return model;
}

void AssignTreemapColours(TreemapModel& model, bool dark)
{
    const Rgb grey = OtherColourRgb(dark);
    ForEachTreemapArea(model, [&](TreemapItem& area) {
        area.colour = area.IsMerged() ? grey : ClassifierColourRgb(area.row->classifier, dark);
    });
}

void LayoutTreemap(TreemapModel& model, int width, int height, int pad, double minArea)
{
    LayoutTreemapIn(model, TreemapRect{pad, pad, std::max(width - 2 * pad, 0), std::max(height - 2 * pad, 0)}, minArea,
                    TreemapZoom{});
}

void LayoutTreemapIn(TreemapModel& model, const TreemapRect& area, double minArea, const TreemapZoom& zoom)
{
    ClearRects(model.root);
    model.root.rect = TreemapRect{area.x, area.y, std::max(area.width, 0), std::max(area.height, 0)};
    if (model.items.empty() || !(model.total > 0.0) || model.root.rect.IsEmpty()) {
        return;
    }
    ItemScratch scratch;
    const TreemapZoom shown = ZoomInModel(model, zoom);
    if (!shown.IsZoomed()) {
        SquarifyNodes(model.root, TreemapGroup::Page, minArea);
        for (TreemapNode& familyNode : model.root.children) {
            LayoutFamily(familyNode, minArea, scratch);
        }
        return;
    }
    TreemapNode& familyNode = *FindTreemapNode(model.root, shown.family);
    familyNode.rect = model.root.rect;
    if (shown.level == TreemapZoom::Level::Family) {
        LayoutFamily(familyNode, minArea, scratch);
        return;
    }
    TreemapNode& genusNode = *FindTreemapNode(familyNode, shown.genus);
    genusNode.rect = model.root.rect;
    if (!genusNode.items.empty() && genusNode.total > 0.0) {
        SquarifyItems(genusNode, familyNode.key, minArea, scratch);
    }
}

TreemapNode* FindTreemapNode(TreemapNode& node, std::int32_t key)
{
    const auto at = std::find_if(node.children.begin(), node.children.end(),
                                 [key](const TreemapNode& child) { return child.key == key; });
    return at == node.children.end() ? nullptr : &*at;
}

const TreemapNode* FindTreemapNode(const TreemapNode& node, std::int32_t key)
{
    return FindTreemapNode(const_cast<TreemapNode&>(node), key);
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
