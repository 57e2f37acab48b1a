/*
 * Checks the help page's HTML against the table it explains: a column header must lead to an
 * anchor of its own on the page, and a header with help must still be a column. TableHeaders
 * gathers the headers from the column lists themselves, so a column added there without help fails
 * here. The last test checks the topics' anchors and links, and that the colours come from the
 * caller.
 */
#include "views/logic/ChangeColumns.h"
#include "views/logic/HelpPage.h"
#include "views/logic/TableColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// The last test looks for the first value as the page background and the second as the text
// colour. None of the five contains a string from that test's list of fixed colours.
const HelpPageColours colours{"#252526", "#d4d4d4", "#a0a0a0", "#ffb74d", "#4fc3f7"};

bool HasAnchor(const std::string& html, const std::string& anchor)
{
    // The closing quote is part of the search, so an anchor that merely begins with the wanted
    // name does not count.
    return html.find("<a name=\"" + anchor + "\">") != std::string::npos;
}

// Every column the table can show, its own and the change columns.
std::vector<std::string> TableHeaders()
{
    std::vector<std::string> headers;
    for (const TableColumn& column : TableColumns()) {
        headers.emplace_back(column.header);
    }
    for (const ChangeColumnInfo& column : ChangeColumnInfos()) {
        headers.emplace_back(column.header);
    }
    return headers;
}

TEST(HelpPage, ExplainsEveryColumnTheTableCanShowUnderAnAnchorOfItsOwn)
{
    const std::string html = HelpPageHtml(colours);
    std::set<std::string> anchors;
    for (const std::string& header : TableHeaders()) {
        const std::string anchor = ColumnHelpAnchor(header);
        EXPECT_TRUE(HasAnchor(html, anchor)) << "no help for the column \"" << header << "\"";
        EXPECT_TRUE(anchors.insert(anchor).second) << "two columns share the anchor " << anchor;
    }
    // And no entry for a column the table no longer has.
    const std::vector<std::string> shown = TableHeaders();
    for (const std::string& helped : HelpedColumnHeaders()) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), helped), shown.end()) << "help for a gone column " << helped;
    }
}

TEST(HelpPage, ColumnAnchorsAreWordsOfTheHeader)
{
    // The percent sign becomes a word, letters turn lower case, and a run of blanks gives one
    // hyphen, with none at either end.
    EXPECT_EQ(ColumnHelpAnchor("% of tick budget"), "column-percent-of-tick-budget");
    EXPECT_EQ(ColumnHelpAnchor("Change %"), "column-change-percent");
    EXPECT_EQ(ColumnHelpAnchor("Time per update"), "column-time-per-update");
    EXPECT_EQ(ColumnHelpAnchor("  Agent  count "), "column-agent-count");
}

TEST(HelpPage, HasEveryTopicAndTakesItsColoursFromTheCaller)
{
    const std::string html = HelpPageHtml(colours);
    for (const char* topic : {HelpTopic::pace, HelpTopic::tickBudget, HelpTopic::units, HelpTopic::classifiers,
                              HelpTopic::columns, HelpTopic::pages, HelpTopic::actions, HelpTopic::platforms}) {
        EXPECT_TRUE(HasAnchor(html, topic)) << topic;
        EXPECT_NE(html.find(std::string("href=\"#") + topic + "\""), std::string::npos) << topic;
    }
    EXPECT_NE(html.find("bgcolor=\"#252526\""), std::string::npos);
    EXPECT_NE(html.find("text=\"#d4d4d4\""), std::string::npos);
    // No colour of its own: white or black would be unreadable in one of the themes.
    for (const char* fixed : {"#ffffff", "#FFFFFF", "white", "#000000", "black"}) {
        // This searches the whole page, so the word "white" or "black" in the prose would fail
        // here too.
        EXPECT_EQ(html.find(fixed), std::string::npos) << fixed;
    }
    EXPECT_NE(html.find("slower than normal"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
