// The hand-written reader checked against the plain std::regex reader of the
// same grammar (ReferenceReader.h) on tricky and generated inputs: the three
// line patterns with their groups, every kind of number field, and whole texts.

#include "report/ReportLabels.h"
#include "report/ReportNumbers.h"
#include "report/ReportPatterns.h"
#include "report/ReportReader.h"
#include "tests/report/ReferenceReader.h"
#include "tests/report/ReportTestText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

namespace {

using ReportTestText::kColumns;
using ReportTestText::kFooter;
using ReportTestText::kHeader;

// Keeps failure messages readable and exact: a tab becomes \x09, the byte 0xFC becomes \xfc.
std::string Printable(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and break both
        // the range test and the digit lookup.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            static constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The text between double quotes, unprintable bytes as \x escapes.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    out += Printable(text);
    out += '"';
    return out;
}

// Texts made from seeds by a few random edits with tokens that sit on the
// boundaries of the grammar.
class Mutator {
public:
    // The seed fixes the whole sequence. The draws use the raw generator with a modulo rather than
    // a standard distribution, whose results differ between libraries, so a failing round can be
    // repeated elsewhere.
    explicit Mutator(std::uint32_t seed) : random(seed) {}

    // Makes between none and maxEdits edits, each on the result of the one before. With the
    // default of 4, about one text in five comes back unchanged.
    std::string Mutate(std::string text, int maxEdits = 4)
    {
        // Besides blanks, digits and signs, the list has whole labels and number words, which
        // single-character edits would hardly ever form. The NUL byte needs the counted
        // constructor, because a literal holding only NUL would become an empty string.
        static const std::vector<std::string> tokens = {" ",
                                                        "\t",
                                                        "\v",
                                                        "\f",
                                                        "\r",
                                                        "\n",
                                                        "(",
                                                        ")",
                                                        ",",
                                                        "0",
                                                        "7",
                                                        "99999999999",
                                                        "2147483648",
                                                        "-",
                                                        "+",
                                                        ".",
                                                        "e",
                                                        "E",
                                                        "x",
                                                        "X",
                                                        "p",
                                                        "#",
                                                        std::string(1, '\0'),
                                                        "\xA0",
                                                        "\xC2\xA0",
                                                        "\x85",
                                                        "Profile ticks:",
                                                        "Average PACE:",
                                                        "Total average time spent on agent updates:",
                                                        "inf",
                                                        "nan",
                                                        "1.#IND",
                                                        "1.#INF",
                                                        "0x",
                                                        "a",
                                                        "P",
                                                        "In world:",
                                                        "Classifier,",
                                                        "Total average",
                                                        "Klasse,",
                                                        "PACE moyen:",
                                                        "Profil-Ticks:",
                                                        "Infinity",
                                                        "nan(",
                                                        "\xFC",
                                                        "\xC3\xBC",
                                                        "Durchschnittliche Gesamtzeit"};
        const int edits = static_cast<int>(random() % static_cast<std::uint32_t>(maxEdits + 1));
        for (int i = 0; i < edits; ++i) {
            // The position may be the end of the text, so tokens can be appended as well. Erasing
            // there removes nothing and is allowed; only a position beyond the end would throw.
            const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            switch (random() % 3) {
            case 0:
                text.insert(at, tokens[random() % tokens.size()]);
                break;
            case 1:
                // Removes one to three characters; erase stops at the end of the text if fewer are
                // left.
                text.erase(at, 1 + random() % 3);
                break;
            default:
                // Replaces one character by a token, which may be longer than what it replaces.
                text.erase(at, 1);
                text.insert(at, tokens[random() % tokens.size()]);
                break;
            }
        }
        return text;
    }

    // The list must not be empty, as the modulo would divide by zero. The result refers into the
    // list, so a pick from a temporary list has to be used up within the same expression.
    template <typename T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[random() % items.size()];
    }

    // Below(100) gives 0 to 99, so 0 percent is never true and 100 percent is always true.
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }
    // Gives 0 to limit - 1; the limit must be above zero.
    std::uint32_t Below(std::uint32_t limit) { return static_cast<std::uint32_t>(random() % limit); }

private:
    // Shared by all the methods, so one more or one fewer draw anywhere changes every text made
    // after it.
    std::mt19937 random;
};

using Groups = std::optional<std::vector<std::optional<std::string>>>;

// Brings a regex match into the form the scanner functions below return, so that both can be
// compared with one ==. No value at all means no match; an empty entry is a group that took no
// part, which differs from a group that matched an empty text.
Groups RegexGroups(const std::regex& pattern, const std::string& text)
{
    std::smatch match;
    // The pattern has to cover the whole text, not just a part of it.
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    std::vector<std::optional<std::string>> groups;
    // Group 0 is the whole match and is left out. The strings are copied, since the match itself
    // only points into the text.
    for (std::size_t i = 1; i < match.size(); ++i) {
        groups.push_back(match[i].matched ? std::optional<std::string>(match[i].str()) : std::nullopt);
    }
    return groups;
}

// The match holds pieces of the text; they are copied into strings in the order of the regular
// expression's groups. The two functions below do the same for their patterns.
Groups ScannerHeader(const std::string& text)
{
    ReportPatterns::HeaderMatch match;
    if (!ReportPatterns::MatchHeader(text, match))
        return std::nullopt;
    return std::vector<std::optional<std::string>>{std::string(match.ticks), std::string(match.pace)};
}

Groups ScannerClassifier(const std::string& text)
{
    ReportPatterns::ClassifierMatch match;
    if (!ReportPatterns::MatchClassifier(text, match))
        return std::nullopt;
    // The fourth group starts out absent and is filled only if there is a name. For \"1 2 3\" it
    // stays absent, while empty parentheses can give a name that is present but empty.
    std::vector<std::optional<std::string>> groups{std::string(match.family), std::string(match.genus),
                                                   std::string(match.species), std::nullopt};
    if (match.name)
        groups[3] = std::string(*match.name);
    return groups;
}

Groups ScannerFooter(const std::string& text)
{
    std::string_view number;
    if (!ReportPatterns::MatchFooter(text, number))
        return std::nullopt;
    return std::vector<std::optional<std::string>>{std::string(number)};
}

// The C standard lets "nan(...)" hold only letters, digits and underscores;
// some C libraries (mingw-w64's) take anything up to the closing parenthesis.
// With such a library the reference's reading of those forms is not the
// standard one, so texts holding them are left out of the comparison.
bool ReferenceMisreadsNanForms(const std::string& text)
{
    // Worked out once, on the first call. The dot isn't allowed inside the parentheses, so a
    // standard strtod reads only \"nan\" and stops 3 characters in; a library that stops anywhere
    // else is treated as nonstandard.
    static const bool nonStandard = [] {
        const char* const probe = "nan(1.2)";
        char* end = nullptr;
        std::strtod(probe, &end);
        return end != probe + 3;
    }();
    if (!nonStandard) {
        return false;
    }
    // Upper case is folded first because strtod takes \"NaN(\" as well. Folding by hand touches
    // only ASCII letters and doesn't depend on the locale.
    std::string lower;
    for (char c : text) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    // This leaves out well-formed texts such as \"nan(12ab_)\" too, which costs a few comparisons
    // but needs no second parser here.
    return lower.find("nan(") != std::string::npos;
}

// Fixture for the comparisons. A failed assertion in SetUp keeps the test body from running, so a
// wrong decimal point shows as one clear failure and not as thousands of differing numbers.
class ReportDifferential : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reference reads its numbers with the C library, which must be in
        // the "C" locale, as every program starts.
        ASSERT_STREQ(std::localeconv()->decimal_point, ".");
    }
};

// Runs a pattern and its scanner over the same 20000 texts. The scanner is any callable that takes
// a string and returns Groups. The function returns nothing because ASSERT_EQ leaves it with a
// plain return.
template <typename Scanner>
void ComparePattern(const char* what, const std::regex& pattern, Scanner scanner, const std::vector<std::string>& seeds,
                    std::uint32_t seed)
{
    Mutator mutator(seed);
    int matched = 0;
    for (int round = 0; round < 20000; ++round) {
        // The first rounds take each seed once as written, so every listed case is sure to be
        // tested; the rounds after that edit a randomly picked seed.
        const std::string text = round < static_cast<int>(seeds.size()) ? seeds[static_cast<std::size_t>(round)]
                                                                        : mutator.Mutate(mutator.Pick(seeds));
        const Groups expected = RegexGroups(pattern, text);
        // One comparison covers whether the text matches, how many groups there are and what each
        // one holds.
        ASSERT_EQ(scanner(text), expected) << what << " pattern on \"" << Printable(text) << "\"";
        matched += expected.has_value() ? 1 : 0;
    }
    // The edits must leave enough texts that still match for the groups to be tested.
    EXPECT_GT(matched, 2000) << what;
}

TEST_F(ReportDifferential, HeaderPatternMatchesLikeTheRegularExpression)
{
    // Seeds mix the usual header with tabs, vertical tabs and carriage returns as blanks, numbers
    // too large for their type, labels in other languages and lines that lack a part. Each test in
    // this file has its own random seed, so their edits don't repeat each other.
    ComparePattern(
        "header", ReferenceReader::HeaderPattern(), ScannerHeader,
        {std::string(kHeader), "Profile ticks:1200  Average PACE:1", " \tProfile ticks:\v5\fAverage PACE:\r-1e+5\t",
         "Profile ticks: 0001 Average PACE: ..--++eE", "Profile ticks: 99999999999999999999 Average PACE: 1e999",
         "Profile ticks: 1\rAverage PACE: 1\r", "Profile ticks: 1 Average PACE: -1.#IND",
         "Profile ticks: 1 Average PACE:", "Profile ticks:  Average PACE: 1", "profile ticks: 1 Average PACE: 1",
         "Profil-Ticks: 5 PACE-Durchschnitt: -1.#IND00 ", "Tic-tacs de profil:1 PACE moyen: nan(x_1)",
         "Profieltikken: 2 Gemiddelde PACE: -Infinity", "Profile ticks: 1 Average PACE: +1.#INF\t"},
        1);
}

TEST_F(ReportDifferential, ClassifierPatternMatchesLikeTheRegularExpression)
{
    // The seed with a NUL inside the parentheses gives its length, 9, because a plain literal
    // would end at the NUL and lose the closing parenthesis. Several seeds nest or repeat
    // parentheses, where it matters which closing one ends the name.
    ComparePattern("classifier", ReferenceReader::ClassifierPattern(), ScannerClassifier,
                   {"2 15 1000 (Example agent)",
                    "1 2 3",
                    "1\t2\v3(x)",
                    " 1 2 3 ((a)) ",
                    "0 0 0 ()",
                    "99999999999 1 1",
                    "1 2 3 (a) (b)",
                    "1 2 3 (a)b) ",
                    "1 2 3 (a\rb)",
                    "1 2 3 (",
                    "1 2 3 )",
                    "1 2 3 (a) x",
                    "1 2",
                    "1 2 3 4",
                    "1 2 3 (Grendel,the green)",
                    std::string("1 2 3 (\0)", 9),
                    "1 2 3 (\xC3\xA9\xFF)",
                    "1 2 3\f",
                    "1 2 3 ((",
                    "1 2 3 ))"},
                   2);
}

TEST_F(ReportDifferential, FooterPatternMatchesLikeTheRegularExpression)
{
    // The German label appears with its umlaut as the single byte FC and as the UTF-8 pair C3 BC,
    // so both encodings are compared.
    ComparePattern("footer", ReferenceReader::FooterPattern(), ScannerFooter,
                   {std::string(kFooter), "Total average time spent on agent updates:0.5",
                    "\vTotal average time spent on agent updates:\t-1e-5\f",
                    "Total average time spent on agent updates: 1..2",
                    "Total average time spent on agent updates: 1.#INF",
                    "Total average time spent on agent updates: ", "Total average time spent on agent updates 1",
                    "Durchschnittliche Gesamtzeit f\xFCr Agent-Aktualisierungen: -1.#IND",
                    "Durchschnittliche Gesamtzeit f\xC3\xBCr Agent-Aktualisierungen:nan ",
                    "Tempo medio complessivo dedicato all'aggiornamento agenti: INF"},
                   3);
}

// The pieces one after the other.
std::string Joined(std::initializer_list<std::string_view> pieces)
{
    // The views may refer to temporary strings in the caller's list; these live until the call's
    // full expression ends, long enough for the copy made here.
    std::string out;
    for (std::string_view piece : pieces) {
        out += piece;
    }
    return out;
}

// Built on first use and kept until the program ends, so the reference stays valid. Both the
// number test and RandomReport pick from it.
const std::vector<std::string>& NumberSeeds()
{
    // Many seeds sit on the edges of a double. 3e-324 rounds up to the smallest positive value and
    // 2e-324 down to zero; 0x1p-1074 is that smallest value and 0x1p-1075, exactly half of it,
    // rounds to zero. 330 zeros after the point, then 1e330, make 0.1, so neither the digits nor
    // the exponent may be judged alone. The seed with byte A0 is split in two literals because the
    // hex escape would otherwise take in the digit 1.
    static const std::vector<std::string> seeds = {"0",
                                                   "1",
                                                   "-1",
                                                   "+1",
                                                   "1.5",
                                                   "-2.25e-3",
                                                   "+7E+2",
                                                   ".5",
                                                   "5.",
                                                   ".",
                                                   "e5",
                                                   "1e",
                                                   "1e+",
                                                   "1e-",
                                                   "+-1",
                                                   "-+1",
                                                   "- 1",
                                                   " 1",
                                                   "1 ",
                                                   "\v1\f",
                                                   "1\0",
                                                   "1e999",
                                                   "-1e999",
                                                   "1e-999",
                                                   "-1e-999",
                                                   "4e-320",
                                                   "2e-324",
                                                   "3e-324",
                                                   Joined({"1", std::string(400, '0')}),
                                                   Joined({"0.", std::string(400, '0'), "1"}),
                                                   Joined({std::string(400, '9'), "e-400"}),
                                                   Joined({"0.", std::string(330, '0'), "1e330"}),
                                                   "0x1p3",
                                                   "-0X1.8P-2",
                                                   "0x",
                                                   "0x.",
                                                   "0x.8",
                                                   "0xp1",
                                                   "0x1p",
                                                   "0x1p-1074",
                                                   "0x1p-1075",
                                                   "0x1p99999",
                                                   "0xinf",
                                                   "0x-1",
                                                   "00x1",
                                                   "inf",
                                                   "-Infinity",
                                                   "INFINITY",
                                                   "infin",
                                                   "nan",
                                                   "-NaN",
                                                   "nan(12ab_)",
                                                   "nan()",
                                                   "nan(",
                                                   "nanx",
                                                   "-1.#IND",
                                                   "1.#INF",
                                                   "-1.#INF",
                                                   "1.#QNAN",
                                                   "-1.#QNAN",
                                                   "1.#SNAN",
                                                   "-1.#IND00",
                                                   "+1.#INF0",
                                                   "1.#IND1",
                                                   "1.#ind",
                                                   "1.#INFINITY",
                                                   "2.#INF",
                                                   "1.#",
                                                   "-",
                                                   "+",
                                                   "",
                                                   "2147483647",
                                                   "2147483648",
                                                   "-2147483648",
                                                   "-2147483649",
                                                   "99999999999",
                                                   "-0",
                                                   "007",
                                                   "12a",
                                                   "1 2",
                                                   "\xA0"
                                                   "1",
                                                   "1\x85"};
    return seeds;
}

::testing::AssertionResult SameDouble(double a, double b)
{
    // Equality is exact, with no tolerance. NaN never equals itself, so two NaNs are accepted
    // separately, and the sign is compared as well: -0 and 0 differ here although == calls them
    // equal, and so do a negative and a positive NaN.
    const bool same = (std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b)) ||
                      (a == b && std::signbit(a) == std::signbit(b));
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// Each text goes through four pairs of readers: general reals, reals in rows, integers and world
// counts. For each pair, acceptance must agree first; the values are compared only when the text
// was accepted.
TEST_F(ReportDifferential, NumbersReadLikeTheCLibrary)
{
    Mutator mutator(4);
    const std::vector<std::string>& seeds = NumberSeeds();
    for (int round = 0; round < 20000; ++round) {
        // At most two edits, since the seeds are short and soon stop looking like numbers; about a
        // third of the picks stay unedited.
        const std::string text = round < static_cast<int>(seeds.size()) ? seeds[static_cast<std::size_t>(round)]
                                                                        : mutator.Mutate(mutator.Pick(seeds), 2);
        // Adds the text to the message of any failure in this round, so the assertions below
        // needn't print it.
        SCOPED_TRACE(Quoted(text));
        if (ReferenceMisreadsNanForms(text)) {
            continue;
        }

        double real = 0.0;
        double expectedReal = 0.0;
        const bool realRead = ReportNumbers::ReadReal(text, real);
        ASSERT_EQ(realRead, ReferenceReader::ReadReal(text, expectedReal));
        if (realRead) {
            ASSERT_TRUE(SameDouble(real, expectedReal));
        }

        // The variables still hold the values from the reader above. That does no harm, because
        // they are looked at only after both row readers have accepted the text.
        const bool rowRead = ReportNumbers::ReadRowReal(text, real);
        ASSERT_EQ(rowRead, ReferenceReader::ReadRowReal(text, expectedReal));
        if (rowRead) {
            ASSERT_TRUE(SameDouble(real, expectedReal));
        }

        std::int32_t integer = 0;
        std::int32_t expectedInteger = 0;
        // The seeds include the limits of a 32-bit integer and their neighbours, 2147483647 and
        // 2147483648 and the same on the negative side, where both readers must agree on the value
        // as well as on acceptance.
        const bool integerRead = ReportNumbers::ReadClampedInt32(text, integer);
        ASSERT_EQ(integerRead, ReferenceReader::ReadInteger(text, expectedInteger));
        if (integerRead) {
            ASSERT_EQ(integer, expectedInteger);
        }

        const bool countRead = ReportNumbers::ReadWorldCount(text, integer);
        ASSERT_EQ(countRead, ReferenceReader::ReadWorldCount(text, expectedInteger));
        if (countRead) {
            ASSERT_EQ(integer, expectedInteger);
        }
    }
}

// Compares errors, warnings and the report's figures field by field. A field added to the report
// is compared only once it is added here too. An assertion that fails here ends just this
// function, so callers have to ask HasFailure before they go on.
void ExpectSameResult(const ReportParseResult& actual, const ReportParseResult& expected, const std::string& text)
{
    SCOPED_TRACE(Quoted(text));
    EXPECT_EQ(actual.ok, expected.ok);
    // The sizes must agree before the loop, which indexes both lists by the same number. The rows
    // further down are guarded in the same way.
    ASSERT_EQ(actual.errors.size(), expected.errors.size());
    for (std::size_t i = 0; i < actual.errors.size(); ++i) {
        EXPECT_EQ(actual.errors[i].line, expected.errors[i].line);
        EXPECT_EQ(actual.errors[i].message, expected.errors[i].message);
    }
    EXPECT_EQ(actual.moreErrors, expected.moreErrors);
    EXPECT_EQ(actual.warnings, expected.warnings);
    const ProfileReport& a = actual.report;
    const ProfileReport& b = expected.report;
    EXPECT_EQ(a.profileTicks, b.profileTicks);
    // Reals go through SameDouble because EXPECT_EQ would reject two NaNs and let -0 pass for 0.
    EXPECT_TRUE(SameDouble(a.averagePace, b.averagePace));
    EXPECT_EQ(a.preamble, b.preamble);
    EXPECT_TRUE(SameDouble(a.totalAgentTime, b.totalAgentTime));
    ASSERT_EQ(a.classifiers.size(), b.classifiers.size());
    for (std::size_t i = 0; i < a.classifiers.size(); ++i) {
        const ClassifierStats& x = a.classifiers[i];
        const ClassifierStats& y = b.classifiers[i];
        EXPECT_EQ(x.classifier, y.classifier);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.totalUpdates, y.totalUpdates);
        EXPECT_TRUE(SameDouble(x.updatesPerTick, y.updatesPerTick));
        EXPECT_TRUE(SameDouble(x.timePerUpdate, y.timePerUpdate));
        EXPECT_TRUE(SameDouble(x.timePerTick, y.timePerTick));
        EXPECT_EQ(x.worldCount, y.worldCount);
    }
}

// A whole text of the usual layout with random parts edited.
std::string RandomReport(Mutator& m)
{
    static const std::vector<std::string> blanks = {"", " ", "\t", "\r", "\v\f "};
    static const std::vector<std::string> classifiers = {
        "2 15 1000 (Example agent)", "1 2 3", "1\t2\v3(x)", "4 1 1 (a, b)", "1 2 3 (x) (y)", "0 0 0 ()",
        "7 7 7 (99999999999)"};
    static const std::vector<std::string> counts = {"1", "", "-1", "+2", "0", "-0", "99999999999", "x", "3.0", " 7 "};
    // The chance is for trying an edit, and Mutate with a limit of 2 makes none in a third of the
    // tries. A header given 8 percent is thus edited in about 5 texts of 100.
    const auto maybeEdit = [&](const std::string& text, std::uint32_t percent) {
        return m.Chance(percent) ? m.Mutate(text, 2) : text;
    };

    // Mostly English, else another edition's labels in either form.
    const ReportLabels::Edition& edition =
        m.Chance(60) ? ReportLabels::Editions()[0] : ReportLabels::Editions()[1 + m.Below(5)];
    // Chosen once per text, so that the header, the column line and the footer use the same
    // encoding.
    const bool utf8 = m.Chance(50);
    const auto form = [utf8](std::string_view label) {
        return utf8 ? ReportLabels::Latin1ToUtf8(label) : std::string(label);
    };
    const std::string header = form(edition.ticks) + ": 1200 " + form(edition.pace) + ": 0.97 ";
    const std::string columns = form(ReportLabels::ColumnLine(edition));
    const std::string footer = form(edition.total) + ": " + (m.Chance(90) ? "0.0008 " : "-1.#IND");

    std::vector<std::string> lines;
    lines.push_back(maybeEdit(header, 8));
    // Adds none, one or two lines between the header and the columns; the count is drawn once,
    // when the loop starts.
    for (std::uint32_t i = m.Below(3); i > 0; --i) {
        lines.push_back(maybeEdit("preamble line", 30));
    }
    if (m.Chance(70))
        lines.push_back(m.Pick(blanks));
    lines.push_back(maybeEdit(columns, 5));
    // Usually one to five rows, in 5 percent of the texts none. The number is kept because the
    // world line below should have one field per row.
    const std::uint32_t rows = m.Chance(95) ? 1 + m.Below(5) : 0;
    for (std::uint32_t r = 0; r < rows; ++r) {
        std::string row = maybeEdit(m.Pick(classifiers), 10);
        // Four numbers complete a row. The remaining 5 percent draw from 0 to 5, so rows that are
        // too short or too long occur as well.
        const std::uint32_t numbers = m.Chance(95) ? 4 : m.Below(6);
        for (std::uint32_t k = 0; k < numbers; ++k) {
            row += m.Chance(50) ? ", " : ",";
            // Odd numbers are kept rare because each row holds several: with five rows of four
            // numbers, all 20 come from the plain list in about 54 percent of the texts (0.97 to
            // the power of 20).
            row +=
                m.Chance(97)
                    ? m.Pick(std::vector<std::string>{"1", "0.5", "1.5e-05", "-1.#IND", "1.#INF", "1200", "+3", "-0"})
                    : m.Mutate(m.Pick(NumberSeeds()), 1);
        }
        lines.push_back(row);
    }
    // The world line is made only inside this branch, so it never appears without a footer before
    // it.
    if (m.Chance(80)) {
        if (m.Chance(70))
            lines.push_back(m.Pick(blanks));
        lines.push_back(maybeEdit(footer, 8));
        if (m.Chance(30))
            lines.push_back(m.Pick(blanks));
        if (m.Chance(80)) {
            std::string world = "In world:";
            // One count per row in most texts, otherwise 0 to 6, which lets the number of counts
            // and of rows disagree.
            const std::uint32_t fields = m.Chance(90) ? rows : m.Below(7);
            for (std::uint32_t k = 0; k < fields; ++k) {
                world += k == 0 ? " " : ", ";
                world += m.Chance(95) ? std::to_string(m.Below(30)) : m.Pick(counts);
            }
            lines.push_back(maybeEdit(world, 10));
        }
    }
    if (m.Chance(20)) {
        // A row after the usual end of the text, with up to three edits, tries what both readers
        // do with content in the wrong place.
        lines.push_back(m.Mutate("1 2 3, 1, 1, 1, 1", 3));
    }
    // One kind of line ending for the whole text.
    const std::string ending = m.Chance(30) ? "\r\n" : "\n";
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // The last line goes without its ending in a fifth of the texts, so a text that stops
        // right after its last character is read too.
        if (i + 1 < lines.size() || m.Chance(80))
            text += ending;
    }
    return text;
}

// Whole texts go through the reference once and through the hand-written reader in two ways, and
// both results must equal the reference's.
TEST_F(ReportDifferential, WholeTextsReadLikeTheReference)
{
    Mutator mutator(5);
    int ok = 0;
    for (int round = 0; round < 5000; ++round) {
        const std::string text = RandomReport(mutator);
        if (ReferenceMisreadsNanForms(text)) {
            continue;
        }
        const ReportParseResult reference = ReferenceReader::Parse(text);
        ExpectSameResult(ParseProfileReport(text), reference, text);
        // The same with the rows read in pieces, whatever the size.
        ExpectSameResult(ParseProfileReportInPieces(text, 0), reference, text);
        // Stops at the first round that differs. The generator's seed is fixed, so the round
        // number is enough to produce the same text again.
        if (HasFailure()) {
            FAIL() << "round " << round;
        }
        ok += ParseProfileReport(text).ok ? 1 : 0;
    }
    // If nearly every text were rejected, the test would compare little more than error messages.
    // At least 401 of the 5000 have to be read successfully.
    EXPECT_GT(ok, 400);
}

TEST_F(ReportDifferential, RandomBytesReadLikeTheReference)
{
    std::mt19937 random(6);
    // The rounds take these in turn, 1000 each. Random bytes alone would hardly ever form a
    // header, so two of the prefixes carry the readers past it, one to the lines before the
    // columns and one to the rows.
    const std::string prefixes[] = {"", std::string(kHeader) + "\n",
                                    std::string(kHeader) + "\n" + std::string(kColumns) + "\n"};
    for (int round = 0; round < 3000; ++round) {
        std::string text = prefixes[round % 3];
        // Between 0 and 299 bytes of any value, including NUL, line breaks and bytes that aren't
        // ASCII; with length 0 the prefix stands alone.
        const std::size_t length = random() % 300;
        for (std::size_t i = 0; i < length; ++i) {
            text += static_cast<char>(random() % 256);
        }
        if (ReferenceMisreadsNanForms(text)) {
            continue;
        }
        const ReportParseResult reference = ReferenceReader::Parse(text);
        ExpectSameResult(ParseProfileReport(text), reference, text);
        // The same with the rows read in pieces, whatever the size.
        ExpectSameResult(ParseProfileReportInPieces(text, 0), reference, text);
        if (HasFailure()) {
            FAIL() << "round " << round;
        }
    }
}

}  // namespace

}  // namespace Orvanta
