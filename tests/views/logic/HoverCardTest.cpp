// The hover card's place beside the pointer and the breaking of its text.

#include "views/logic/HoverCard.h"
#include "views/logic/SummaryTexts.h"
#include "views/logic/TextDirection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvanta {

namespace {

TEST(HoverCardPlace, BesideThePointerFlippedAtTheAreasEdges)
{
    // A page at the origin, and a work area that starts elsewhere (a second
    // display right of the first, below a top panel): the same rule relative
    // to the area.
    struct Case {
        double px, py;
        double x, y;
    };
    const Case cases[] = {
        {100, 100, 114, 114},             // right of and below the pointer
        {900, 100, 900 - 14 - 150, 114},  // flipped left near the right edge
        {100, 570, 114, 570 - 14 - 40},   // flipped up near the bottom edge
        {900, 570, 736, 516},             // both
    };
    for (const double dx : {0.0, 1600.0}) {
        const double dy = dx > 0 ? 30.0 : 0.0;
        const CardBox area{dx, dy, 1000, 600};
        for (const Case& c : cases) {
            const CardCorner at = PlaceCardBeside(c.px + dx, c.py + dy, 150, 40, area, 14, 16);
            EXPECT_DOUBLE_EQ(at.x, c.x + dx) << c.px << "," << c.py << " in area at " << dx;
            EXPECT_DOUBLE_EQ(at.y, c.y + dy) << c.px << "," << c.py << " in area at " << dx;
        }
    }
    // A card larger than the area flips but never starts before the margin.
    const CardCorner large = PlaceCardBeside(1650, 60, 400, 500, CardBox{1600, 30, 300, 200}, 14, 16);
    EXPECT_DOUBLE_EQ(large.x, 1616);
    EXPECT_DOUBLE_EQ(large.y, 46);
    // A pointer in a short strip near the bottom of the screen: the card goes
    // above it, whole, rather than off the screen.
    const CardCorner above = PlaceCardBeside(300, 990, 300, 120, CardBox{0, 0, 1600, 1000}, 14, 8);
    EXPECT_DOUBLE_EQ(above.y, 990 - 14 - 120);
}

// Seven pixels a character, counted in code points; direction controls take
// no room.
double Measure(const std::string& text)
{
    double width = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        if (byte == 0xE2 && i + 2 < text.size() &&
            ((text[i + 1] == '\x81' && static_cast<unsigned char>(text[i + 2]) >= 0xA6) ||
             (text[i + 1] == '\x80' && text[i + 2] == '\x8E'))) {
            continue;
        }
        width += 7.0;
    }
    return width;
}

std::string Join(const std::vector<std::string>& lines, const char* between)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        joined += (i == 0 ? "" : between) + lines[i];
    }
    return joined;
}

TEST(HoverCardText, LongLinesBreakAtSpacesAndKeepEveryWord)
{
    const std::string paragraph = SummaryTexts::paceTooltip;
    const std::vector<std::string> lines = WrapCardLines(paragraph, 280, Measure);
    ASSERT_GT(lines.size(), 4u);
    for (const std::string& line : lines) {
        EXPECT_LE(Measure(line), 280) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.back(), ' ') << line;
    }
    EXPECT_EQ(Join(lines, " "), paragraph);
    // Each line is as full as the next word allows.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(Measure(lines[i] + " " + next), 280) << lines[i];
    }

    // The text's own line breaks stay, blank lines too; two blanks inside a
    // line that fits stay as they are.
    const std::vector<std::string> kept = WrapCardLines("Agent updates  12.3%\n\nend", 280, Measure);
    EXPECT_EQ(kept, (std::vector<std::string>{"Agent updates  12.3%", "", "end"}));
    EXPECT_TRUE(WrapCardLines("", 280, Measure).empty());
    EXPECT_EQ(WrapCardLines("short", 280, Measure), std::vector<std::string>{"short"});
}

TEST(HoverCardText, AWordWiderThanTheCardBreaksBetweenCharacters)
{
    // Twenty Hebrew letters (two bytes each) in a card of ten characters.
    std::string word;
    for (int i = 0; i < 20; ++i) {
        word += "\xD7\x90";
    }
    const std::vector<std::string> lines = WrapCardLines("Name: " + word + " end", 70, Measure);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Name:");
    EXPECT_EQ(lines[1].size(), 20u);  // ten letters, none cut in its middle
    EXPECT_EQ(lines[2].size(), 20u);
    EXPECT_EQ(lines[3], "end");
    // Even a card narrower than one character shows each character.
    EXPECT_EQ(WrapCardLines("ab", 3, Measure), (std::vector<std::string>{"a", "b"}));
}

TEST(HoverCardText, ABreakInsideAnIsolatedNameClosesAndReopensIt)
{
    const std::string name = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D "
                             "\xD7\x97\xD7\x93\xD7\xA9 \xD7\x9E\xD7\x90\xD7\x95\xD7\x93";
    const std::string text = "The baseline: " + Isolated(name) + ".";
    const std::vector<std::string> lines = WrapCardLines(text, 70, Measure);
    ASSERT_GE(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(OpenIsolates(lines[i]), 0) << i;
        EXPECT_LE(Measure(lines[i]), 70) << i;
    }
    // The lines within the name start its isolate again; the last one ends
    // with the text's own full stop after the name's closing mark.
    const std::string& last = lines.back();
    EXPECT_EQ(last.substr(0, kFirstStrongIsolate.size()), kFirstStrongIsolate);
    EXPECT_EQ(last.substr(last.size() - 4), std::string(kPopDirectionalIsolate) + ".");
    EXPECT_EQ(lines.front().find(kFirstStrongIsolate), std::string::npos);  // "The baseline:"
}

}  // namespace

}  // namespace Orvanta
