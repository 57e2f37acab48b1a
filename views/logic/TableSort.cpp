#include "views/logic/TableSort.h"

#include "report/ReportFigures.h"
#include "views/logic/KeyedRowSort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace Orvanta {

namespace {

std::uint64_t SignedKey(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}

// IEEE order as unsigned order: negatives reversed below the positives.
// Not a number has no key; the two zeros are one, as they compare equal.
std::optional<std::uint64_t> NumberKey(double value)
{
    if (std::isnan(value)) {
        return std::nullopt;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
    return (bits & 0x8000000000000000u) != 0 ? ~bits : bits | 0x8000000000000000u;
}

template <typename GetKey>
TableColumnOrder OrderByKey(const ProfileReport& report, GetKey getKey)
{
    const std::size_t count = report.classifiers.size();
    std::vector<KeyedRow> keyed;
    keyed.reserve(count);
    std::vector<std::uint32_t> missing;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::uint64_t> key = getKey(report.classifiers[i]);
        if (key) {
            keyed.push_back(KeyedRow{*key, static_cast<std::uint32_t>(i)});
        } else {
            missing.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::vector<KeyedRow> scratch;
    SortKeyedRows(keyed, scratch);
    TableColumnOrder order;
    order.ascending.reserve(count);
    for (const KeyedRow& entry : keyed) {
        order.ascending.push_back(entry.row);
    }
    order.ascending.insert(order.ascending.end(), missing.begin(), missing.end());
    order.keyed = keyed.size();
    return order;
}

TableColumnOrder OrderByClassifier(const ProfileReport& report)
{
    // Species first, then family and genus together: the second sort keeps
    // the first one's order among equal families and genera.
    const std::size_t count = report.classifiers.size();
    std::vector<KeyedRow> rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        rows[i] = KeyedRow{SignedKey(report.classifiers[i].classifier.species), static_cast<std::uint32_t>(i)};
    }
    std::vector<KeyedRow> scratch;
    SortKeyedRows(rows, scratch);
    for (KeyedRow& entry : rows) {
        const Classifier& c = report.classifiers[entry.row].classifier;
        entry.key = SignedKey(c.family) << 32 | SignedKey(c.genus);
    }
    SortKeyedRows(rows, scratch);
    TableColumnOrder order;
    order.ascending.reserve(count);
    for (const KeyedRow& entry : rows) {
        order.ascending.push_back(entry.row);
    }
    order.keyed = count;
    return order;
}

// Eight bytes of a text from depth on, big-endian, padded with zero bytes.
std::uint64_t TextChunk(std::string_view text, std::size_t depth)
{
    if (depth + 8 <= text.size()) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + depth, 8);
        return std::endian::native == std::endian::little ? __builtin_bswap64(chunk) : chunk;
    }
    std::uint64_t chunk = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = depth + i;
        chunk = chunk << 8 | (at < text.size() ? static_cast<unsigned char>(text[at]) : 0u);
    }
    return chunk;
}

// Sorts rows that agree on their first depth bytes by the rest of their
// texts, eight bytes at a time: a radix sort on each chunk, then the same for
// each run of rows that still agree. Runs too small to pay for the radix
// sort's counting are sorted by comparison.
void SortByText(KeyedRow* first, KeyedRow* last, std::size_t depth, const std::vector<std::string_view>& texts,
                std::vector<KeyedRow>& work, std::vector<KeyedRow>& scratch)
{
    const auto size = static_cast<std::size_t>(last - first);
    if (size < 2) {
        return;
    }
    if (size <= 4096) {
        std::stable_sort(first, last, [&](const KeyedRow& a, const KeyedRow& b) {
            const std::string_view x = texts[a.row];
            const std::string_view y = texts[b.row];
            return x.substr(std::min(depth, x.size())) < y.substr(std::min(depth, y.size()));
        });
        return;
    }
    work.assign(first, last);
    for (KeyedRow& entry : work) {
        entry.key = TextChunk(texts[entry.row], depth);
    }
    SortKeyedRows(work, scratch);
    std::copy(work.begin(), work.end(), first);
    for (KeyedRow* run = first; run != last;) {
        KeyedRow* end = run + 1;
        std::size_t longest = texts[run->row].size();
        while (end != last && end->key == run->key) {
            longest = std::max(longest, texts[end->row].size());
            ++end;
        }
        if (end - run > 1) {
            if (longest > depth + 8) {
                SortByText(run, end, depth + 8, texts, work, scratch);
            } else {
                // Equal up to zero padding: a shorter text is the smaller.
                std::stable_sort(run, end, [&](const KeyedRow& a, const KeyedRow& b) {
                    return texts[a.row].size() < texts[b.row].size();
                });
            }
        }
        run = end;
    }
}

// Gives each row the number of its name among the distinct names (in order
// of first appearance) into nameOf, and the distinct names into distinct.
// False, with the outputs unfinished, once most rows turn out to have names
// of their own, where sorting the rows themselves is the quicker way.
bool NumberDistinctNames(const std::vector<std::string_view>& texts, std::vector<std::uint32_t>& nameOf,
                         std::vector<std::string_view>& distinct)
{
    std::size_t capacity = 1024;
    std::vector<std::uint32_t> slots(capacity, 0);  // a name's number plus one, or 0 for a free slot
    const std::hash<std::string_view> hash;
    nameOf.resize(texts.size());
    distinct.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        std::size_t slot = hash(text) & (capacity - 1);
        while (slots[slot] != 0 && distinct[slots[slot] - 1] != text) {
            slot = (slot + 1) & (capacity - 1);
        }
        if (slots[slot] != 0) {
            nameOf[i] = slots[slot] - 1;
            continue;
        }
        // Checked at powers of two from a sample large enough that names
        // repeating with a long period show it.
        if (i >= 65536 && (i & (i - 1)) == 0 && distinct.size() > i / 2) {
            return false;
        }
        nameOf[i] = static_cast<std::uint32_t>(distinct.size());
        distinct.push_back(text);
        slots[slot] = static_cast<std::uint32_t>(distinct.size());
        if (distinct.size() * 2 > capacity) {
            // Half full: twice the room, every name placed again.
            capacity *= 2;
            slots.assign(capacity, 0);
            for (std::size_t n = 0; n < distinct.size(); ++n) {
                std::size_t at = hash(distinct[n]) & (capacity - 1);
                while (slots[at] != 0) {
                    at = (at + 1) & (capacity - 1);
                }
                slots[at] = static_cast<std::uint32_t>(n + 1);
            }
        }
    }
    return true;
}

TableColumnOrder OrderByName(const ProfileReport& report, const TableNameKey& nameKey)
{
    const std::size_t count = report.classifiers.size();
    std::vector<std::string_view> texts(count);
    for (std::size_t i = 0; i < count; ++i) {
        texts[i] = nameKey(static_cast<std::uint32_t>(i));
    }
    std::vector<KeyedRow> rows(count);
    std::vector<KeyedRow> work;
    std::vector<KeyedRow> scratch;
    std::vector<std::uint32_t> nameOf;
    std::vector<std::string_view> distinct;
    if (NumberDistinctNames(texts, nameOf, distinct)) {
        // Many rows share a name: the distinct names are sorted, then the
        // rows by their name's place among them, the report's order kept
        // among equal names.
        std::vector<KeyedRow> names(distinct.size());
        for (std::size_t n = 0; n < distinct.size(); ++n) {
            names[n] = KeyedRow{0, static_cast<std::uint32_t>(n)};
        }
        SortByText(names.data(), names.data() + names.size(), 0, distinct, work, scratch);
        std::vector<std::uint32_t> place(distinct.size());
        for (std::size_t p = 0; p < names.size(); ++p) {
            place[names[p].row] = static_cast<std::uint32_t>(p);
        }
        for (std::size_t i = 0; i < count; ++i) {
            rows[i] = KeyedRow{place[nameOf[i]], static_cast<std::uint32_t>(i)};
        }
        SortKeyedRows(rows, scratch);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            rows[i] = KeyedRow{0, static_cast<std::uint32_t>(i)};
        }
        SortByText(rows.data(), rows.data() + rows.size(), 0, texts, work, scratch);
    }
    TableColumnOrder order;
    order.ascending.reserve(count);
    for (const KeyedRow& entry : rows) {
        order.ascending.push_back(entry.row);
    }
    order.keyed = count;
    return order;
}

}  // namespace

TableSortOrder ClickColumn(TableSortOrder current, int column)
{
    if (column == current.column) {
        current.ascending = !current.ascending;
        return current;
    }
    return TableSortOrder{column, column == 0 || column == 1};
}

int SortKeyColumn(int column)
{
    return column >= 0 && column <= 7 ? column : 8;
}

TableColumnOrder AscendingOrder(const ProfileReport& report, int column, const TableNameKey& nameKey)
{
    using Row = ClassifierStats;
    switch (SortKeyColumn(column)) {
    case 0:
        return OrderByClassifier(report);
    case 1:
        return OrderByName(report, nameKey);
    case 2:
        return OrderByKey(report, [](const Row& row) -> std::optional<std::uint64_t> {
            const auto count = ReportFigures::AgentCount(row);
            return count ? std::optional(SignedKey(*count)) : std::nullopt;
        });
    case 3:
        return OrderByKey(report, [](const Row& row) { return NumberKey(row.updatesPerTick); });
    case 4:
        return OrderByKey(report, [](const Row& row) { return std::optional(SignedKey(row.totalUpdates)); });
    case 5:
        return OrderByKey(report, [](const Row& row) -> std::optional<std::uint64_t> {
            const auto time = ReportFigures::TimePerUpdate(row);
            return time ? NumberKey(*time) : std::nullopt;
        });
    case 6:
        return OrderByKey(report, [](const Row& row) { return NumberKey(row.timePerTick); });
    case 7:
        return OrderByKey(
            report, [&report](const Row& row) { return NumberKey(ReportFigures::PercentOfAgentWork(row, report)); });
    default:
        return OrderByKey(report, [](const Row& row) { return NumberKey(ReportFigures::PercentOfTickBudget(row)); });
    }
}

}  // namespace Orvanta
