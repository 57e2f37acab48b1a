/*
 * Checks the classifier table from report to cell text. A TableModel is given a report, BuildRows
 * filters and sorts it into a list of row indices, and Row turns an index into a table row with
 * its derived figures. Small fixed reports pin the exact orders, filter results and texts, while
 * large generated ones compare the sorting with a plain reference. The remaining tests cover the
 * free functions around the model: case folding, cell formatting, headers, column clicks and the
 * kill rule. A report that has been changed is passed to SetReport again before rows are built
 * from it.
 */
#include "views/logic/TableColumns.h"
#include "views/logic/TableFilter.h"
#include "views/logic/TableModel.h"
#include "views/logic/TableText.h"

#include "report/KillEligibility.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <tuple>
#include <variant>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// Makes one row from the figures the tests vary. Updates per tick is 1.0 in every row made here,
// so column 3 is a tie throughout the fixture and SortsByEachColumn has no case for it.
ClassifierStats Row(Classifier c, std::string name, double timePerTick, std::optional<std::int32_t> worldCount = 1,
                    std::int32_t totalUpdates = 10, double timePerUpdate = 0.001)
{
    return ReportRows::RowOf(c)
        .Name(std::move(name))
        .TimePerTick(timePerTick)
        .WorldCount(worldCount)
        .TotalUpdates(totalUpdates)
        .TimePerUpdate(timePerUpdate)
        .UpdatesPerTick(1.0);
}

// Five rows chosen so that the columns disagree about the order and each kind of missing figure
// occurs: no agent count, no updates, an infinite time and an empty name. With a total agent time
// of 0.5, the 0.02 of "apple" is 4 % of the agent work.
class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.totalAgentTime = 0.5;
        report.classifiers = {
            Row({2, 15, 1000}, "apple", 0.02, 5, 100, 0.0002),
            Row({2, 1, 1}, "Pointer", 0.05, std::nullopt, 40, 0.003),
            Row({4, 1, 0}, "norn", 0.30, 0, 0, 0.5),  // no updates: no time per update
            Row({3, 8, 12}, "Banana", 0.10, 9, 20, std::numeric_limits<double>::infinity()),
            Row({12, 2, 7}, "", 0.01, std::nullopt, 70, 0.00001),
        };
        // The report is filled before the model gets it. Tests that alter it later call SetReport
        // again.
        model.SetReport(report);
    }

    // Runs a filter and an order through the model and gives the keys in the order shown, so one
    // comparison checks both which rows are kept and how they are sorted. Without a family, rows
    // of every family can pass.
    std::vector<std::string> KeysOf(std::string_view filter, TableSortOrder order,
                                    std::optional<std::int32_t> family = std::nullopt)
    {
        std::vector<std::string> keys;
        for (const std::uint32_t row : model.BuildRows(TableRowFilter{std::string(filter), family}, order)) {
            keys.push_back(model.Row(row).classifier.ToString());
        }
        return keys;
    }

    ProfileReport report;
    TableModel model;
};

using Keys = std::vector<std::string>;

TEST_F(TableModelTest, DefaultOrderIsLargestShareOfTheTickBudgetFirst)
{
    EXPECT_EQ(KeysOf("", TableSortOrder{}), (Keys{"4 1 0", "3 8 12", "2 1 1", "2 15 1000", "12 2 7"}));
}

// Keys compare as three numbers, not as text: 12 2 7 comes after 4 1 0, while as text it would
// come first. Column 42 doesn't exist and gives the same order as time per tick, which in this
// fixture is also the order of the tick budget.
TEST_F(TableModelTest, SortsByEachColumn)
{
    const struct {
        int column;
        bool ascending;
        Keys expected;
    } cases[] = {
        {0, true, {"2 1 1", "2 15 1000", "3 8 12", "4 1 0", "12 2 7"}},
        {0, false, {"12 2 7", "4 1 0", "3 8 12", "2 15 1000", "2 1 1"}},
        // Names without regard to case; the empty name comes first.
        {1, true, {"12 2 7", "2 15 1000", "3 8 12", "4 1 0", "2 1 1"}},
        {1, false, {"2 1 1", "4 1 0", "3 8 12", "2 15 1000", "12 2 7"}},
        // Rows without an agent count last in both directions; 0 is a count.
        {2, true, {"4 1 0", "2 15 1000", "3 8 12", "2 1 1", "12 2 7"}},
        {2, false, {"3 8 12", "2 15 1000", "4 1 0", "2 1 1", "12 2 7"}},
        {4, false, {"2 15 1000", "12 2 7", "2 1 1", "3 8 12", "4 1 0"}},
        // "N/A" times (no updates, an infinite time) last in both directions.
        {5, true, {"12 2 7", "2 15 1000", "2 1 1", "4 1 0", "3 8 12"}},
        {5, false, {"2 1 1", "2 15 1000", "12 2 7", "4 1 0", "3 8 12"}},
        {6, true, {"12 2 7", "2 15 1000", "2 1 1", "3 8 12", "4 1 0"}},
        {7, false, {"4 1 0", "3 8 12", "2 1 1", "2 15 1000", "12 2 7"}},
        {42, true, {"12 2 7", "2 15 1000", "2 1 1", "3 8 12", "4 1 0"}},
    };
    for (const auto& c : cases) {
        Keys keys = KeysOf("", TableSortOrder{c.column, c.ascending});
        if (c.column == 2 || c.column == 5) {
            // The two rows at the end have equal (missing) keys: any order.
            ASSERT_EQ(keys.size(), 5u);
            std::sort(keys.end() - 2, keys.end());
            Keys expected = c.expected;
            std::sort(expected.end() - 2, expected.end());
            EXPECT_EQ(keys, expected) << c.column << " " << c.ascending;
        } else {
            EXPECT_EQ(keys, c.expected) << c.column << " " << c.ascending;
        }
    }
}

// NaN compares false with everything, so a plain less-than over these times would not be a valid
// ordering for a sort. The model has to set such rows apart and put them last whichever way the
// column is sorted.
TEST_F(TableModelTest, NotANumberSortsLastAndKeepsTheOrderingSound)
{
    ProfileReport noisy;
    for (int i = 0; i < 200; ++i) {
        const double time = i % 3 == 0 ? std::numeric_limits<double>::quiet_NaN() : i * 0.001;
        noisy.classifiers.push_back(Row({1, 1, i + 1}, "r", time));
    }
    TableModel m;
    m.SetReport(noisy);
    for (const bool ascending : {true, false}) {
        std::vector<TableRow> rows;
        for (const std::uint32_t row : m.BuildRows(TableRowFilter{}, TableSortOrder{6, ascending})) {
            rows.push_back(m.Row(row));
        }
        ASSERT_EQ(rows.size(), 200u);
        std::size_t firstNan = 0;
        while (firstNan < rows.size() && !std::isnan(rows[firstNan].timePerTick)) {
            ++firstNan;
        }
        // Every third index from 0 to 198 is NaN, which makes 67 rows and leaves 133 with a
        // number. Finding the first NaN at 133 shows that none of them stands among the numbers.
        EXPECT_EQ(firstNan, 200u - 67u);
        for (std::size_t i = firstNan; i < rows.size(); ++i) {
            EXPECT_TRUE(std::isnan(rows[i].timePerTick));
        }
        for (std::size_t i = 1; i < firstNan; ++i) {
            EXPECT_TRUE(ascending ? rows[i - 1].timePerTick <= rows[i].timePerTick
                                  : rows[i - 1].timePerTick >= rows[i].timePerTick);
        }
    }
}

// The search text is the key, a blank and the name, so "1000 app" is found across the join in "2
// 15 1000 apple". A text that occurs nowhere gives an empty table.
TEST_F(TableModelTest, FilterIsACaseBlindSubstringOfKeyAndName)
{
    const TableSortOrder byKey{0, true};
    EXPECT_EQ(KeysOf("BAN", byKey), (Keys{"3 8 12"}));
    EXPECT_EQ(KeysOf("pOiNtEr", byKey), (Keys{"2 1 1"}));
    EXPECT_EQ(KeysOf("2 15 1000", byKey), (Keys{"2 15 1000"}));
    // The blank between key and name is part of the text.
    EXPECT_EQ(KeysOf("1000 app", byKey), (Keys{"2 15 1000"}));
    EXPECT_EQ(KeysOf("zzz", byKey), Keys{});
}

TEST_F(TableModelTest, FamilyFilterKeepsExactlyThatFamilyAndCombinesWithTheText)
{
    const TableSortOrder byKey{0, true};
    // The text "2 " would also keep 3 8 12 and 12 2 7.
    EXPECT_EQ(KeysOf("", byKey, 2), (Keys{"2 1 1", "2 15 1000"}));
    EXPECT_EQ(KeysOf("app", byKey, 2), (Keys{"2 15 1000"}));
    // Both conditions must hold: "Banana" matches the text but belongs to family 3.
    EXPECT_EQ(KeysOf("banana", byKey, 2), Keys{});
    EXPECT_EQ(KeysOf("", byKey, 12), (Keys{"12 2 7"}));
    EXPECT_EQ(KeysOf("", byKey, 99), Keys{});
}

// The steps share one model and their order matters, as a result kept from one step could spoil
// the next. After "ppx" has left nothing, "pp" must bring back 2 15 1000, which a search among the
// kept rows would miss. Dropping the family while "na" stays widens the filter in the same way,
// although the text is unchanged.
TEST_F(TableModelTest, TypingOnNarrowsAndDeletingWidensAgain)
{
    // Each step may reuse what the last one kept; the result is always the
    // whole filter's.
    const TableSortOrder byKey{0, true};
    const struct {
        const char* text;
        std::optional<std::int32_t> family;
        Keys keys;
    } steps[] = {
        {"p", std::nullopt, {"2 1 1", "2 15 1000"}},
        {"pp", std::nullopt, {"2 15 1000"}},
        {"ppx", std::nullopt, {}},
        {"pp", std::nullopt, {"2 15 1000"}},
        {"n", std::nullopt, {"2 1 1", "3 8 12", "4 1 0"}},
        {"n", 3, {"3 8 12"}},
        {"na", 3, {"3 8 12"}},
        {"na", std::nullopt, {"3 8 12"}},
        {"", std::nullopt, {"2 1 1", "2 15 1000", "3 8 12", "4 1 0", "12 2 7"}},
        {"1 ", std::nullopt, {"2 1 1", "4 1 0"}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(KeysOf(step.text, byKey, step.family), step.keys) << step.text;
    }
}

TEST(TableText, FoldsCaseTheSameInEveryLocaleAndReadsEightBitNamesAsShown)
{
    const struct {
        const char* name;   // report bytes
        const char* typed;  // UTF-8, as typed
        bool found;
    } cases[] = {
        {"Norn", "NORN", true},
        {"caf\xc3\xa9", "CAF\xc3\x89", true},  // UTF-8 é found by É
        {"CAF\xc3\x89", "caf\xc3\xa9", true},
        {"caf\xe9", "caf\xc3\xa9", true},  // an 8-bit é found by é
        {"CAF\xc9", "caf\xc3\xa9", true},  // and its capital
        {"Gr\xfcn", "GR\xc3\x9cN", true},
        {"caf\xe9", "cafe", false},
        {"\xce\xa3\xce\xbf\xcf\x86", "\xcf\x83\xce\x9f\xce\xa6", true},  // Greek
        {"\xd0\x9c\xd0\xbe\xd1\x80", "\xd0\xbc\xd0\x9e\xd0\xa0", true},  // Cyrillic
        {"\xc3\x9f", "SS", false},                                       // simple folding: one character stays one
        {"A\x80Z\xc3", "a\xe2\x82\xacz\xc3\x83", true},  // not UTF-8: every byte one Windows-1252 character
        {"Ettin", "ETTIN ", false},
    };
    for (const auto& c : cases) {
        // Name and typed text are folded by the same function before the search. The lone byte E9
        // is not valid UTF-8 and is read as Windows-1252, so it ends up as the same é as the typed
        // pair C3 A9. Folding removes case but not accents, which is why "cafe" doesn't find it.
        const std::string haystack = FoldedText(c.name);
        EXPECT_EQ(MatchesFilter(haystack, FoldedText(c.typed)), c.found) << c.name << " / " << c.typed;
    }
    EXPECT_EQ(FoldCase(U'K'), U'k');
    EXPECT_EQ(FoldCase(0x212A), U'k');    // Kelvin sign
    EXPECT_EQ(FoldCase(0x1E9E), 0xDF);    // capital sharp s
    EXPECT_EQ(FoldCase(0x0100), 0x0101);  // alternating pairs
    EXPECT_EQ(FoldCase(0x0101), 0x0101);
    EXPECT_EQ(FoldCase(0x10400), 0x10428);  // beyond the basic plane
    EXPECT_EQ(FoldCase(U'7'), U'7');
    std::string shown;
    // AppendShownText adds to what the string already holds, hence the clear() before the next
    // name.
    AppendShownText(shown, "caf\xe9");
    EXPECT_EQ(shown, "caf\xc3\xa9");
    // 8-bit names are the game's Windows-1252: its curly apostrophe and its
    // capital and small S with caron (0x8A, 0x9A) fold together.
    shown.clear();
    AppendShownText(shown, "Ettin\x92s");
    EXPECT_EQ(shown, "Ettin\xe2\x80\x99s");
    EXPECT_EQ(FoldedText("\x8a"), FoldedText("\x9a"));
    EXPECT_EQ(FoldedText("\x8a"), FoldedText("\xc5\xa1"));  // and the same letter in UTF-8
}

// Names are compared as folded characters, not as bytes. In raw bytes "ZOO" would come before
// "eve", as capitals precede small letters. The two accented names start with the same folded é
// although one is stored in one byte and the other in two, so the next letter decides: "élan"
// before "émile".
TEST(TableText, SortsEightBitAndUtf8NamesByTheTextShown)
{
    ProfileReport report;
    const char* names[] = {"\xc9mile", "zebra", "Emma", "\xc3\xa9lan", "eve", "ZOO", ""};
    for (int i = 0; i < 7; ++i) {
        report.classifiers.push_back(ReportRows::RowOf({1, 1, i + 1}).Name(names[i]));
    }
    TableModel model;
    model.SetReport(report);
    std::vector<std::string> sorted;
    for (const std::uint32_t row : model.BuildRows(TableRowFilter{}, TableSortOrder{1, true})) {
        // BuildRows gives positions in the report's own list, so they index report.classifiers
        // directly.
        sorted.push_back(report.classifiers[row].name);
    }
    // é (U+00E9) after every ASCII letter, whether the name is Latin-1 or UTF-8.
    EXPECT_EQ(sorted, (std::vector<std::string>{"", "Emma", "eve", "zebra", "ZOO", "\xc3\xa9lan", "\xc9mile"}));
}

// Each row is compared with the one before it, which is enough to prove the whole order. Equal
// neighbours pass either way here; the order among ties is checked by
// OrdersMatchAStableComparisonSort.
TEST(TableSort, LargeReportsSortLikeAComparisonSort)
{
    // Enough rows for the radix paths, with long shared name prefixes, ties,
    // negative numbers and missing keys.
    ProfileReport report;
    report.totalAgentTime = 2.0;
    for (int i = 0; i < 20000; ++i) {
        ClassifierStats row;
        row.classifier = {(i * 7) % 5 - 2, (i * 13) % 300, (i * 31) % 1000 - 500};
        row.name = (i % 3 == 0 ? "Learning room computer " : "Norn ") + std::to_string((i * 17) % 5000);
        row.totalUpdates = (i * 29) % 700 - 100;
        row.timePerUpdate = i % 5 == 0 ? std::numeric_limits<double>::quiet_NaN() : ((i * 37) % 1000 - 300) * 1e-6;
        row.timePerTick = ((i * 41) % 2000 - 500) * 1e-7;
        row.updatesPerTick = (i * 43) % 100 * 0.5;
        // Every fourth row has no agent count, and every fifth has a NaN time per update, so
        // columns 2 and 5 have long runs of missing keys at the end.
        if (i % 4 != 0) {
            row.worldCount = (i * 47) % 60 - 10;
        }
        report.classifiers.push_back(row);
    }
    TableModel model;
    model.SetReport(report);
    for (int column = 0; column < tableColumnCount; ++column) {
        for (const bool ascending : {true, false}) {
            const std::vector<std::uint32_t> rows =
                model.BuildRows(TableRowFilter{}, TableSortOrder{column, ascending});
            ASSERT_EQ(rows.size(), report.classifiers.size());
            bool seenMissing = false;
            for (std::size_t i = 1; i < rows.size(); ++i) {
                const TableRow a = model.Row(rows[i - 1]);
                const TableRow b = model.Row(rows[i]);
                // This key has a value for the name column, the one branch that dereferences it.
                // The classifier and the numeric columns are compared in branches of their own.
                const auto key = [column](const TableRow& r) -> std::optional<std::string> {
                    switch (column) {
                    case 0:
                        return std::nullopt;
                    case 1:
                        return FoldedText(r.displayName);
                    default:
                        return std::nullopt;
                    }
                };
                if (column == 0) {
                    const auto ka = std::make_tuple(a.classifier.family, a.classifier.genus, a.classifier.species);
                    const auto kb = std::make_tuple(b.classifier.family, b.classifier.genus, b.classifier.species);
                    EXPECT_TRUE(ascending ? ka <= kb : ka >= kb) << i;
                } else if (column == 1) {
                    EXPECT_TRUE(ascending ? *key(a) <= *key(b) : *key(a) >= *key(b)) << i;
                } else {
                    const auto number = [column](const TableRow& r) -> std::optional<double> {
                        switch (column) {
                        case 2:
                            return r.worldCount ? std::optional<double>(*r.worldCount) : std::nullopt;
                        case 3:
                            return r.updatesPerTick;
                        case 4:
                            return r.totalUpdates;
                        case 5:
                            // Read through ShownTimePerUpdate rather than from the field, because
                            // a row whose time is shown as N/A must also sort as having none.
                            return ShownTimePerUpdate(r);
                        case 6:
                            return r.timePerTick;
                        case 7:
                            return r.agentWorkPercent;
                        default:
                            return r.tickBudgetPercent;
                        }
                    };
                    const std::optional<double> x = number(a);
                    const std::optional<double> y = number(b);
                    // Once a row without a key has been seen, each later row must lack one too.
                    // The flag is reset for every column and direction.
                    if (!y) {
                        seenMissing = true;
                        continue;
                    }
                    ASSERT_FALSE(seenMissing) << "a row without a key before one with a key, column " << column;
                    // The first row is never b, so a missing key at the very front would not set
                    // the flag and is caught here instead.
                    ASSERT_TRUE(x.has_value());
                    EXPECT_TRUE(ascending ? *x <= *y : *x >= *y) << column << " at " << i;
                }
            }
        }
    }
}

// The order of each column against a plain stable comparison sort of the
// same keys (rows without a key last in report order; descending reads the
// keyed rows backwards), on random reports: figures from a small pool, so
// that ties abound, with NaN, infinities and signed zeros; names that repeat
// in different case, or that are nearly all distinct.
TEST(TableSort, OrdersMatchAStableComparisonSort)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> figures = {0.0, -0.0, 1e-6, 2.5e-4, 2.5e-4, 0.01, -0.01, 1.0, inf, -inf, nan, 5e-324};
    const std::vector<std::string> words = {"Norn",    "NORN",    "norn",         "Norn 2",       "norn 10", "",
                                            "grendel", "Grendel", "\xC3\x84rger", "\xC3\xA4rger", "ettin ",  "Ettin"};
    for (const bool distinctNames : {false, true}) {
        // Fixed seeds make a failure repeatable with the same standard library.
        std::mt19937 random(distinctNames ? 5u : 3u);
        const auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        ProfileReport report;
        // The second round has a total agent time of zero, so the share of agent work is also
        // sorted where there is nothing to divide by.
        report.totalAgentTime = distinctNames ? 0.0 : 0.25;
        const int count = distinctNames ? 70000 : 30000;
        for (int i = 0; i < count; ++i) {
            ClassifierStats row;
            // Four families, three genera and five species allow just 60 different classifiers, so
            // among tens of thousands of rows even the key column is full of ties. The values
            // start at -1 to include negative parts.
            row.classifier = {static_cast<std::int32_t>(pick(4)) - 1, static_cast<std::int32_t>(pick(3)),
                              static_cast<std::int32_t>(pick(5))};
            row.name = words[pick(words.size())];
            if (distinctNames) {
                row.name += " " + std::to_string(random());
            }
            row.totalUpdates = static_cast<std::int32_t>(pick(4)) - 1;
            row.updatesPerTick = figures[pick(figures.size())];
            row.timePerUpdate = figures[pick(figures.size())];
            row.timePerTick = figures[pick(figures.size())];
            if (pick(5) != 0) {
                row.worldCount = static_cast<std::int32_t>(pick(7)) - 3;
            }
            report.classifiers.push_back(row);
        }
        TableModel model;
        model.SetReport(report);
        std::vector<TableRow> shown;
        for (const ClassifierStats& row : report.classifiers) {
            // The reference takes its rows straight from MakeTableRow in report order, so shown[i]
            // belongs to report row i and the indices can be compared with those from BuildRows.
            shown.push_back(MakeTableRow(row, report));
        }
        for (int column = 0; column < tableColumnCount; ++column) {
            // The reference: keyed rows stably sorted, then the rest.
            using Key = std::variant<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::string, double>;
            const auto key = [&](const TableRow& r) -> std::optional<Key> {
                const auto number = [](std::optional<double> x) -> std::optional<Key> {
                    // NaN becomes a missing key because it has no place in an ordering. Infinities
                    // stay keys here and go to the ends, and 0.0 and -0.0 compare equal, so rows
                    // with them keep their report order.
                    if (!x || std::isnan(*x)) {
                        return std::nullopt;
                    }
                    return Key(*x);
                };
                switch (column) {
                case 0:
                    return Key(std::make_tuple(r.classifier.family, r.classifier.genus, r.classifier.species));
                case 1:
                    return Key(FoldedText(r.displayName));
                case 2:
                    return r.worldCount ? number(*r.worldCount) : std::nullopt;
                case 3:
                    return number(r.updatesPerTick);
                case 4:
                    return number(r.totalUpdates);
                case 5:
                    return number(ShownTimePerUpdate(r));
                case 6:
                    return number(r.timePerTick);
                case 7:
                    return number(r.agentWorkPercent);
                default:
                    return number(r.tickBudgetPercent);
                }
            };
            std::vector<std::uint32_t> keyed;
            std::vector<std::uint32_t> missing;
            std::vector<std::optional<Key>> keys;
            // Rows are visited in report order, so both lists start out in it. The stable sort
            // then keeps that order among equal keys, and the rows without a key need no sorting.
            for (std::uint32_t i = 0; i < shown.size(); ++i) {
                keys.push_back(key(shown[i]));
                (keys.back() ? keyed : missing).push_back(i);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return *keys[a] < *keys[b]; });
            std::vector<std::uint32_t> ascending = keyed;
            ascending.insert(ascending.end(), missing.begin(), missing.end());
            // Reading the sorted rows backwards also reverses ties, while the rows without a key
            // keep report order. If rows 0 and 2 have 1.0, row 1 has 2.0 and row 3 has nothing,
            // ascending gives 0 2 1 3 and descending gives 1 2 0 3.
            std::vector<std::uint32_t> descending(keyed.rbegin(), keyed.rend());
            descending.insert(descending.end(), missing.begin(), missing.end());

            EXPECT_EQ(model.BuildRows(TableRowFilter{}, TableSortOrder{column, true}), ascending)
                << "column " << column << (distinctNames ? ", distinct names" : "");
            EXPECT_EQ(model.BuildRows(TableRowFilter{}, TableSortOrder{column, false}), descending)
                << "column " << column << (distinctNames ? ", distinct names" : "");
        }
    }
}

// For "apple" the agent work is 0.02 / 0.5 = 4 %, and its 0.02 per tick makes 2 % of the tick
// budget.
TEST_F(TableModelTest, RowsCarryTheDerivedFigures)
{
    std::vector<TableRow> rows;
    for (const std::uint32_t row : model.BuildRows(TableRowFilter{"apple", std::nullopt}, TableSortOrder{})) {
        rows.push_back(model.Row(row));
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].agentWorkPercent, 4.0);
    EXPECT_DOUBLE_EQ(rows[0].tickBudgetPercent, 2.0);
    EXPECT_EQ(rows[0].displayName, "apple");

    // With no agent time at all the share must read as zero, not as the result of a division by
    // zero.
    report.totalAgentTime = 0.0;
    model.SetReport(report);
    for (const std::uint32_t row : model.BuildRows(TableRowFilter{}, TableSortOrder{})) {
        EXPECT_EQ(TableCellText(model.Row(row), 7), "0.00%");
    }
}

// The model may keep search texts from one report to the next, so each step changes the report in
// a way that would expose a stale one. The filter must follow added rows, a new name and a new key
// alike.
TEST_F(TableModelTest, AReportThatAddsRowsOrRenamesOneIsSearchedAsItReads)
{
    EXPECT_EQ(KeysOf("an", TableSortOrder{0, true}), (Keys{"3 8 12"}));
    // The same rows and more (as the comparison's report adds the gone ones).
    ProfileReport more = report;
    more.classifiers.push_back(Row({5, 5, 5}, "Anchor", 0.0));
    model.SetReport(more);
    EXPECT_EQ(KeysOf("an", TableSortOrder{0, true}), (Keys{"3 8 12", "5 5 5"}));
    EXPECT_EQ(KeysOf("nor", TableSortOrder{0, true}), (Keys{"4 1 0"}));
    // A row renamed, or a classifier changed, with as many rows or more.
    ProfileReport renamed = more;
    // Index 3 is 3 8 12, the former "Banana". The list also grows, just as in the step before, so
    // a longer list alone doesn't mean that the earlier rows are unchanged. An outdated search
    // text would still find 3 8 12 under "an".
    renamed.classifiers[3].name = "cherry";
    renamed.classifiers.push_back(Row({6, 6, 6}, "Banana split", 0.0));
    model.SetReport(renamed);
    EXPECT_EQ(KeysOf("an", TableSortOrder{0, true}), (Keys{"5 5 5", "6 6 6"}));
    // Here the number of rows stays the same and one key differs. The new key must be found and
    // the old one must be gone.
    renamed.classifiers[0].classifier = {2, 15, 1001};
    model.SetReport(renamed);
    EXPECT_EQ(KeysOf("1001", TableSortOrder{0, true}), (Keys{"2 15 1001"}));
    EXPECT_EQ(KeysOf("1000", TableSortOrder{0, true}), (Keys{}));
}

TEST_F(TableModelTest, SettingTheModelsOwnReportAgainIsHarmless)
{
    // The argument refers to the report the model itself holds, so SetReport must not let go of it
    // before it has taken it over. All five rows must still be there.
    model.SetReport(model.Report());
    EXPECT_EQ(model.BuildRows(TableRowFilter{}, TableSortOrder{}).size(), 5u);
    // A shared report is held, not copied.
    auto shared = std::make_shared<const ProfileReport>(report);
    model.SetReport(shared);
    EXPECT_EQ(&model.Report(), shared.get());
}

// Walks one row through every column. The agent work is 0.0123456 / 0.04 = 30.86 %, and the tick
// budget share is 1.23 %. A column number below 0 or above 8 gives an empty text.
TEST(TableCells, FormatsEveryColumn)
{
    ProfileReport report;
    report.totalAgentTime = 0.04;
    ClassifierStats stats = Row({2, 15, 1000}, "Gr\xc3\xa4ser", 0.0123456, 42, 1234, 1.23456789e-5);
    stats.updatesPerTick = 3.14159;
    TableRow row = MakeTableRow(stats, report);

    const std::vector<std::string> expected{"2 15 1000", "Gr\xc3\xa4ser", "42",     "3.14", "1234",
                                            "1.23e-05",  "0.0123",        "30.86%", "1.23%"};
    for (int column = 0; column < tableColumnCount; ++column) {
        EXPECT_EQ(TableCellText(row, column), expected[static_cast<std::size_t>(column)]) << column;
    }
    EXPECT_EQ(TableCellText(row, -1), "");
    EXPECT_EQ(TableCellText(row, 9), "");

    row.worldCount.reset();
    EXPECT_EQ(TableCellText(row, 2), "N/A");
    // A time given for a row that never updated is not shown.
    row.totalUpdates = 0;
    EXPECT_EQ(TableCellText(row, 5), "N/A");
    // The updates are restored first, so that the NaN is now the one reason for N/A.
    row.totalUpdates = 5;
    row.timePerUpdate = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TableCellText(row, 5), "N/A");

    // Figures that can't be known (a report over no profiled tick) read N/A.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    row.updatesPerTick = nan;
    row.timePerTick = std::numeric_limits<double>::infinity();
    row.agentWorkPercent = nan;
    row.tickBudgetPercent = -nan;
    for (const int column : {3, 6, 7, 8}) {
        EXPECT_EQ(TableCellText(row, column), "N/A") << column;
    }
}

// The first two columns hold text and are aligned left, the figures right. The loop runs over the
// table's own columns, so a new column needs an entry in both arrays here.
TEST(TableColumns, HeadersWidthsAndTooltips)
{
    const auto& columns = TableColumns();
    const char* headers[] = {"Classifier",      "Name",          "Agent count",     "Updates per tick", "Total updates",
                             "Time per update", "Time per tick", "% of agent work", "% of tick budget"};
    const int widths[] = {110, 260, 105, 125, 105, 125, 105, 130, 130};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_STREQ(columns[i].header, headers[i]);
        EXPECT_EQ(columns[i].widthDip, widths[i]);
        EXPECT_EQ(columns[i].align, i < 2 ? TableAlign::Left : TableAlign::Right);
    }
    EXPECT_STREQ(TableHeaderTooltip(0), "");
    EXPECT_STREQ(TableHeaderTooltip(1), "");
    EXPECT_STREQ(TableHeaderTooltip(-1), "");
    EXPECT_STREQ(TableHeaderTooltip(8),
                 "How much of the base tick budget this classifier used per tick, on average. 100% means one full "
                 "base tick.");
}

// Each column covers its left edge but not its right one: 0 to 99 is column 0 and 100 to 149 is
// column 2. Positions left of the first column or past the last give -1.
TEST(TableColumns, ColumnUnderTheMouse)
{
    const std::vector<int> widths{100, 0, 50};
    EXPECT_EQ(TableHeaderColumnAt(widths, -1), -1);
    EXPECT_EQ(TableHeaderColumnAt(widths, 0), 0);
    EXPECT_EQ(TableHeaderColumnAt(widths, 99), 0);
    EXPECT_EQ(TableHeaderColumnAt(widths, 100), 2);  // a zero-width column is never under the mouse
    EXPECT_EQ(TableHeaderColumnAt(widths, 149), 2);
    EXPECT_EQ(TableHeaderColumnAt(widths, 150), -1);
}

// A click on the sorted column turns its direction round. A click on another column starts afresh
// whatever the direction was: ascending for the classifier and the name, descending for the count
// columns tried here, so that the largest figures come first.
TEST(TableSort, ColumnClickRule)
{
    const struct {
        TableSortOrder before;
        int clicked;
        TableSortOrder after;
    } cases[] = {
        {{8, false}, 8, {8, true}}, {{8, true}, 8, {8, false}}, {{8, false}, 1, {1, true}},  {{1, true}, 1, {1, false}},
        {{1, false}, 0, {0, true}}, {{0, true}, 4, {4, false}}, {{4, false}, 2, {2, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClickColumn(c.before, c.clicked), c.after) << c.clicked;
    }
}

// The cases refuse family 4 whatever the genus, the single classifier 2 1 1 though 2 1 2 is
// allowed, and keys with a zero in any of the three places or a negative family or genus.
TEST(TableMenuRules, KillEligibility)
{
    const struct {
        Classifier classifier;
        bool eligible;
    } cases[] = {
        {{2, 15, 1000}, true}, {{3, 1, 1}, true},   {{4, 1, 1}, false},  {{4, 2, 9}, false},
        {{2, 1, 1}, false},    {{2, 1, 2}, true},   {{0, 1, 1}, false},  {{2, 0, 1}, false},
        {{2, 1, 0}, false},    {{-2, 1, 1}, false}, {{2, -1, 1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsKillEligible(c.classifier), c.eligible) << c.classifier.ToString();
    }
    EXPECT_EQ(FamilyFilterLabel(-7), "Family -7");
}

// An empty filter text keeps every row, which is how the table shows the whole report. The reverse
// doesn't hold: an empty text contains no letter.
TEST(TableFilter, EmptyNeedleMatchesEverything)
{
    EXPECT_TRUE(MatchesFilter("anything", ""));
    EXPECT_FALSE(MatchesFilter("", "a"));
}

}  // namespace

}  // namespace Orvanta
