// The texts the charts compose: numbers as printf writes them, names whose
// direction is isolated, and labels shortened to their room.

#include "views/logic/LabelFit.h"
#include "views/logic/NumberText.h"
#include "views/logic/PieRanking.h"
#include "views/logic/TextDirection.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace Orvanta {

namespace {

// The reference: the C library's own conversion of one double.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Printf(const char* format, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
#pragma GCC diagnostic pop

TEST(NumberText, SameTextsAsPrintf)
{
    const double values[] = {0.0,     -0.0,     0.005,  0.015,   0.125,   1.0,   2.5,   12.345, 99.995,
                             100.0,   1e-6,     1e-10,  1234567, 1e21,    1e300, -3.75, 0.001,  0.01,
                             0.00012, 123456.5, 5e-324, 1.0 / 3, 2.0 / 3, 1e15,  1e16,  0.0001, 0.00001};
    for (const double v : values) {
        EXPECT_EQ(FixedText(v, 1), Printf("%.1f", v)) << v;
        EXPECT_EQ(FixedText(v, 2), Printf("%.2f", v)) << v;
        EXPECT_EQ(GeneralText(v), Printf("%g", v)) << v;
        EXPECT_EQ(GeneralText(v, 3), Printf("%.3g", v)) << v;
    }
    for (const double odd : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FixedText(odd, 2), Printf("%.2f", odd));
        EXPECT_EQ(GeneralText(odd), Printf("%g", odd));
    }
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(-2147483648LL), "-2147483648");
    EXPECT_EQ(IntegerText(9000000000LL), "9000000000");
}

TEST(NumberText, FiguresThatAreNotFiniteReadNotAvailable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FigureText("{:.2f}x", 1.234), "1.23x");
    EXPECT_EQ(FigureText("Agent updates  {:.1f}%", 12.34), "Agent updates  12.3%");
    EXPECT_EQ(FigureText("{:+.1f} pts {}", -0.25, "after"), "-0.2 pts after");
    for (const double odd : {nan, -nan, inf, -inf}) {
        EXPECT_EQ(FigureText("{:.2f}x", odd), "N/A") << odd;
        EXPECT_EQ(FigureText("Agent updates  {:.1f}%", odd), "N/A") << odd;
    }
    // The conversions the pages use, as printf writes them.
    for (const double v : {0.0, -0.0, 0.00012345, 0.015, 1.0 / 3, 99.995, 123456.5, 1e-5, 1e21}) {
        EXPECT_EQ(FigureText("{:.3g}", v), Printf("%.3g", v)) << v;
        EXPECT_EQ(FigureText("{:+.2f}x", v), Printf("%+.2fx", v)) << v;
    }
    // Longer than any fixed buffer: a huge value in fixed notation.
    EXPECT_EQ(FigureText("{:.1f}", 1e300), Printf("%.1f", 1e300));
}

TEST(TextDirection, NamesAreIsolatedInComposedLabels)
{
    ClassifierStats row = ReportRows::RowOf({2, 27, 3007}).Name("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");  // Hebrew "shalom"
    EXPECT_EQ(KeyAndNameLabel(row), "\u200e2 27 3007  \u2068\u05e9\u05dc\u05d5\u05dd\u2069");
    EXPECT_EQ(NameOrKeyLabel(row), row.name);  // alone, a name needs no isolate
    row.name.clear();
    EXPECT_EQ(KeyAndNameLabel(row), "2 27 3007");

    EXPECT_EQ(OpenIsolates("a \u2068b"), 1);
    EXPECT_EQ(OpenIsolates("a \u2068b\u2069 c"), 0);
    EXPECT_EQ(OpenIsolates("\u2067\u2068x\u2069"), 1);
    EXPECT_EQ(OpenIsolates("\u2069 plain"), 0);  // a stray close opens nothing
}

TEST(TextDirection, DirectionControlsCanBeTakenOutForEnginesThatDrawThemAsBoxes)
{
    EXPECT_EQ(WithoutDirectionControls("Comparing with \u2068cap1.csv\u2069 (12:00:01)"),
              "Comparing with cap1.csv (12:00:01)");
    EXPECT_EQ(WithoutDirectionControls("\u200e2 27 3007  \u2066\u2067\u202a\u202e\u200fname"), "2 27 3007  name");
    // Neighbours of the controls in UTF-8 (U+2010, U+2070, the euro sign) and
    // bytes that are not UTF-8, a lone lead byte at the end among them, stay.
    EXPECT_EQ(WithoutDirectionControls("\u2010\u2070\u20ac \xE2\x81 \xFF\xE2"), "\u2010\u2070\u20ac \xE2\x81 \xFF\xE2");
    EXPECT_EQ(WithoutDirectionControls(""), "");
}

double CharWidths(const std::string& text)
{
    // Ten pixels a character, nothing for the invisible isolates.
    double width = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\u2068") == 0 || text.compare(i, 3, "\u2069") == 0) {
            i += 2;
            continue;
        }
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
            width += 10.0;
        }
    }
    return width;
}

TEST(LabelFit, ACutInsideAnIsolatedNameClosesTheIsolate)
{
    struct Case {
        std::string label;
        double width;
        std::string fitted;
    };
    const Case cases[] = {
        {"1.5%  2 15 1000  \u2068Grendel\u2069", 240, "1.5%  2 15 1000  \u2068Grendel\u2069"},
        {"1.5%  2 15 1000  \u2068Grendel\u2069", 230, "1.5%  2 15 1000  \u2068Gre\u2069..."},
        {"1.5%  2 15 1000  \u2068Grendel\u2069", 130, "1.5%  2 15..."},
        {"5 5 5  \u2068\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd\u2069", 110, "5 5 5  \u2068\u05e9\u2069..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitLabel(c.label, c.width, CharWidths), c.fitted) << c.width;
        EXPECT_LE(CharWidths(FitLabel(c.label, c.width, CharWidths)), c.width);
    }
}

}  // namespace

}  // namespace Orvanta
