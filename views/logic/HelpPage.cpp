/*
 * Builds the help page as one HTML string from two constant tables and fixed prose. HelpPageHtml
 * appends the sections in order; Heading starts each one below the introduction with a named
 * anchor, which the introduction's links jump to. The sections on columns and pages are filled
 * from columnHelp and pageHelp. Each column's row also gets an anchor from ColumnHelpAnchor, so a
 * header put through the same function leads to its row, provided it gives the same anchor as the
 * header in columnHelp. Texts and colours go in as they stand, without escaping, so they must
 * already be valid HTML.
 */
#include "views/logic/HelpPage.h"

#include <array>
#include <cctype>

namespace Orvanta {

namespace {

struct ColumnHelp {
    // Shown as the row's title and also the source of its anchor, so a new wording changes the
    // link target as well. It goes into the page unescaped: a header with "&" or "<" would need an
    // entity for the page, which would then end up in the anchor too.
    const char* header;
    const char* text;  // HTML
};

// Every column the table can show: its own, then the change columns shown
// while a baseline is set.
const std::array columnHelp{
    ColumnHelp{"Classifier",
               "The kind of agent: its family, genus and species. Agents of one kind share their scripts, so they "
               "usually cost about the same."},
    ColumnHelp{"Name", "The agent's name where the game knows one. A row the engine listed several times (its "
                       "agents hold a 0 in their classifier) says how often; the table adds those rows up."},
    ColumnHelp{"Agent count", "How many agents of this kind were in the world when the capture ended. "
                              "<i>N/A</i>: the game couldn't count them."},
    ColumnHelp{"Updates per tick",
               "How many times per tick the engine updated agents of this kind, on average. One agent that updates "
               "every tick counts 1; a hundred of them count 100."},
    ColumnHelp{"Total updates",
               "All the updates counted over the capture, for the agents still in the world at its end."},
    ColumnHelp{"Time per update",
               "How long one update of one agent took, on average: in base ticks (1.0 is a whole tick), or in ms or "
               "&micro;s under View &gt; Units. <i>N/A</i> when no update was counted."},
    ColumnHelp{"Time per tick",
               "How long all agents of this kind took per tick together: time per update &times; updates per tick. "
               "This is what the kind costs the world."},
    ColumnHelp{"% of agent work", "This kind's share of the time all agents took. The rows add up to 100&nbsp;%."},
    ColumnHelp{
        "% of tick budget",
        "This kind's time per tick as a share of the whole tick budget. 10&nbsp;% means it alone takes a tenth of "
        "the time the engine has for a tick. The table is sorted by this column at first."},
    ColumnHelp{
        "Change per tick",
        "Only while a baseline is set (File &gt; Use as baseline, or Compare with...): how much the time per "
        "tick changed since the baseline, in base ticks or in the unit of View &gt; Units. A kind new since then "
        "counts from 0."},
    ColumnHelp{"Change %", "The same change as a percentage of the baseline's time; <i>new</i> marks a kind the "
                           "baseline didn't have."},
    ColumnHelp{"Agent count change", "How many more (or fewer) agents of this kind the world holds than at the "
                                     "baseline."},
    ColumnHelp{"Agent work change", "How its share of all agent work moved since the baseline, in points."},
};

// The notebook's pages, in their order.
struct PageHelp {
    // Goes into the page unescaped, like the text below, so both are HTML. Unlike a column, a page
    // gets no anchor of its own.
    const char* name;
    const char* text;
};
// The list on the page keeps this order. Figures such as the twelve slices and the fifteen bars
// are plain words in these texts, so they have to be changed by hand when the charts change.
const std::array pageHelp{
    PageHelp{"Table",
             "Every kind of agent in one row, with the columns above. Click a header to sort; type in the filter "
             "box to find a classifier or a name; right-click a row for its actions. Scrolled sideways, a row's hover "
             "text names its classifier."},
    PageHelp{"Pie chart", "The twelve most costly kinds as slices of the measured agent time, the rest in a grey "
                          "<i>Other</i> slice. The legend gives each one's share of the tick budget."},
    PageHelp{"Bar chart", "The fifteen most costly kinds as bars of their share of the tick budget, largest at the "
                          "top."},
    PageHelp{"Treemap",
             "Every kind as a tile whose area is its time per tick, grouped by family and genus: large tiles are "
             "where the time goes."},
    PageHelp{"Scatter plot",
             "The most costly kinds by how often they update (across) and how long one update takes (up). Top "
             "right is expensive both ways; the dashed lines mark equal time per tick."},
    PageHelp{"History", "The captures of this session one after another, so that you can see whether a change "
                        "helped. Pick one to show it again."},
    PageHelp{"Findings",
             "What the report suggests in plain words, most costly first, with how sure it is and the actions "
             "that fit."},
    PageHelp{"Watch", "A world watched over time: PACE and the agents followed without disturbing the profiler, slow "
                      "stretches caught and captured by themselves into History."},
};

// The views are read during the call only, so temporary strings may be passed: they live until the
// end of the calling statement. A part given as a plain pointer must not be null, since its length
// is found by reading it.
void Append(std::string& out, std::initializer_list<std::string_view> parts)
{
    for (const std::string_view part : parts) {
        out += part;
    }
}

// Puts the anchor in front of the heading, so that a jump brings the heading itself into view. The
// anchor must be the same constant that the introduction's link uses after its "#".
void Heading(std::string& out, const HelpPageColours& colours, const char* anchor, const char* title)
{
    Append(out, {"<a name=\"", anchor, "\"></a><h3><font color=\"", colours.heading, "\">", title, "</font></h3>\n"});
}

}  // namespace

// Turns a header into lower-case words joined by hyphens behind "column": "Time per tick" gives
// "column-time-per-tick" and "% of tick budget" gives "column-percent-of-tick-budget". Two headers
// that differ only in case or punctuation would get the same anchor. An empty header gives
// "column" alone.
std::string ColumnHelpAnchor(std::string_view header)
{
    std::string anchor = "column";
    // Starts as true so that the first word, too, is set off from "column" by a hyphen.
    bool gap = true;
    // The hyphen is written only when a next word comes, so a run of separators gives a single
    // hyphen and separators at the end give none.
    const auto put = [&](std::string_view word) {
        if (gap) {
            anchor += '-';
        }
        anchor += word;
        gap = false;
    };
    for (const char c : header) {
        // The character functions of cctype are undefined for negative values other than EOF, and
        // a plain char can be negative, hence the cast.
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept out whatever the locale says of them, so the anchor stays
        // ASCII; each such byte acts as a separator.
        if (byte < 0x80 && std::isalnum(byte) != 0) {
            const char lower = static_cast<char>(std::tolower(byte));
            put(std::string_view(&lower, 1));
        } else if (c == '%') {
            // The gap is set on both sides so that "percent" stands as a word of its own even
            // without blanks: "CPU%" would give "column-cpu-percent".
            gap = true;
            put("percent");
            gap = true;
        } else {
            gap = true;
        }
    }
    return anchor;
}

// Gives the headers in the order of columnHelp, as separate strings, so that a caller can compare
// them with the columns a table really has.
std::vector<std::string> HelpedColumnHeaders()
{
    std::vector<std::string> headers;
    for (const ColumnHelp& column : columnHelp) {
        headers.emplace_back(column.header);
    }
    return headers;
}

// The opening tags written first are closed by the last Append, so new sections belong between the
// two. A new section also needs its own HelpTopic constant and a link in the introduction to be
// reachable from there.
std::string HelpPageHtml(const HelpPageColours& colours)
{
    std::string out;
    // Space set aside to save regrowing the string while the page is put together; a longer page
    // still works.
    out.reserve(16000);
    // The colours stand inside quoted attributes, so a value must not hold a double quote, which
    // would end the attribute early.
    Append(out, {"<html><body bgcolor=\"", colours.background, "\" text=\"", colours.text, "\" link=\"", colours.link,
                 "\">\n"});
    Append(out, {"<h2><font color=\"", colours.heading, "\">What the figures mean</font></h2>\n"});
    // Each link is "#" followed by a HelpTopic constant, and each of these constants is handed to
    // a Heading below. Dropping a section without its link would leave a link that leads nowhere.
    Append(out,
           {"<p>Orvanta asks the game's engine to time its agents (every object, plant, critter, machine "
            "and creature in the world) for a number of ticks, then shows which kinds of agent take the "
            "engine's time. Jump to: <a href=\"#",
            HelpTopic::pace, "\">PACE</a>, <a href=\"#", HelpTopic::tickBudget, "\">the tick budget</a>, <a href=\"#",
            HelpTopic::units, "\">units</a>, <a href=\"#", HelpTopic::classifiers, "\">classifiers</a>, <a href=\"#",
            HelpTopic::columns, "\">the columns</a>, <a href=\"#", HelpTopic::pages, "\">the pages</a>, <a href=\"#",
            HelpTopic::actions, "\">the actions</a>, <a href=\"#", HelpTopic::platforms,
            "\">Linux and Wine</a>.</p>\n"});

    Heading(out, colours, HelpTopic::pace, "PACE");
    // The speeds follow from the definition: at 1.50x the world runs at 1 / 1.5, about 67 % of
    // normal, and at 2.00x at 1 / 2. The colour limits are written out here as text, so they have
    // to be kept in step with the colours by hand.
    out += "<p>PACE tells how well the engine keeps up. It is how long the engine's recent ticks took, divided by "
           "the time it has for one tick. The large figure at the left of the summary is its average over the "
           "capture.</p>\n<ul>"
           "<li><b>1.00x</b>: the engine uses exactly the time it has; the world runs at normal speed.</li>"
           "<li><b>Below 1.00x</b>: there is time to spare.</li>"
           "<li><b>Above 1.00x</b>: the world runs <b>slower than normal</b>. At 1.50x a tick takes one and a half "
           "times as long as it should, so the world runs at about 67&nbsp;% of its normal speed; at 2.00x at half "
           "speed.</li></ul>\n"
           "<p>Its colour: green up to 1.50x, orange up to 2.50x, red above.</p>\n";

    Heading(out, colours, HelpTopic::tickBudget, "The base tick and the tick budget");
    // The three parts of the bar fit together by subtraction: with a PACE of 0.80 and agents
    // taking 0.50, other engine work is 0.30 and headroom is 0.20 of the budget.
    out += "<p>The engine runs the world in ticks. A <b>base tick</b> is the time the engine allows itself for "
           "one tick at normal speed: 50 milliseconds (20 ticks a second) unless a script changed it with the "
           "CAOS command BUZZ. That time is the <b>tick budget</b>. The engine gives every time it measures as a "
           "fraction of a base tick: 1.0 is a whole tick, 0.02 is 2&nbsp;% of the tick budget.</p>\n"
           "<p>The bar in the summary divides the budget: <b>agent updates</b> (what the table lists), <b>other "
           "engine work</b> (PACE minus agent time: the map, sound, drawing the screen and the rest) and "
           "<b>headroom</b> (time left over). The dashed line is the whole budget; anything to its right is over "
           "it. Agents that die during a capture take their time with them, and agents born during it count from "
           "their birth.</p>\n";

    Heading(out, colours, HelpTopic::units, "Units");
    // Both factors come from the 50 ms tick: 0.02 base ticks are 0.02 x 50 = 1 ms, or 0.02 x
    // 50,000 = 1000 microseconds.
    out += "<p>View &gt; Units shows the times in <b>engine units</b> (base ticks, as the engine writes them), in "
           "<b>milliseconds</b> or in <b>microseconds</b>. Milliseconds are the engine's figure &times; 50 and "
           "microseconds &times; 50,000: a report doesn't record its world's BUZZ, so Orvanta takes a tick as the "
           "standard 50 ms. In a world whose BUZZ was changed the real times scale with it; the percentages don't "
           "change. Saved CSV files always keep the engine's units.</p>\n";

    Heading(out, colours, HelpTopic::classifiers, "Classifiers: family, genus and species");
    out += "<p>Every agent has a <b>classifier</b> of three numbers: its <b>family</b>, <b>genus</b> and "
           "<b>species</b>, such as <tt>2 15 1000</tt>. Family 4 are the creatures, <tt>2 1 1</tt> is the mouse "
           "pointer, and the other families are objects, plants, critters and machines. Agents with the same "
           "classifier usually come from the same add-on and run the same scripts. A 0 in any place is a "
           "<b>wildcard</b> that stands for several kinds at once.</p>\n";

    Heading(out, colours, HelpTopic::columns, "The table's columns");
    out += "<table cellpadding=\"3\" cellspacing=\"0\" width=\"100%\">\n";
    // The rows come straight from columnHelp, so a column added there gets its row, its anchor and
    // its place in HelpedColumnHeaders without a change here.
    for (const ColumnHelp& column : columnHelp) {
        // The anchor is a temporary string seen through a view; it lasts until this statement
        // ends, which is after Append has copied it. Keeping the list in a variable for a later
        // call would leave that view dangling.
        Append(out, {"<tr><td valign=\"top\" nowrap><a name=\"", ColumnHelpAnchor(column.header), "\"></a><b>",
                     column.header, "</b></td><td valign=\"top\">", column.text, "</td></tr>\n"});
    }
    out += "</table>\n";

    Heading(out, colours, HelpTopic::pages, "The pages");
    out += "<p>The summary strip above every page shows PACE, the totals and the tick budget bar. Rest the "
           "pointer on any part of a page for a card that explains it.</p>\n<ul>\n";
    // These items stand inside the list opened just above and closed just after the loop, so each
    // one must be a complete list item.
    for (const PageHelp& page : pageHelp) {
        Append(out, {"<li><b>", page.name, "</b>: ", page.text, "</li>\n"});
    }
    out += "</ul>\n";

    Heading(out, colours, HelpTopic::actions, "The actions");
    // The menu names are repeated here as plain text, so a renamed action has to be renamed here
    // as well.
    out += "<p>Right-click a row of the table (or use a finding's buttons) to act on a kind of agent in the "
           "running game:</p>\n<ul>"
           "<li><b>Kill All</b> deletes every agent of the classifier from the world. It can't be undone: save "
           "the world first if you may want them back.</li>"
           "<li><b>Kill Percentage...</b> deletes the share of them you choose, to thin out a kind that has "
           "bred too far.</li>"
           "<li><b>Pause</b> stops the kind's agents: they stay where they are but no longer update, so they cost "
           "nothing.</li>"
           "<li><b>Slow timer</b> makes the kind's timer scripts run less often, by a factor you choose.</li>"
           "<li><b>Undo</b> gives paused or slowed agents back exactly what they had; Orvanta keeps a record of "
           "each change for this.</li></ul>\n"
           "<p>None of these is offered for creatures, the mouse pointer or wildcard classifiers. Profile &gt; Run "
           "profile again afterwards to see what the change did.</p>\n";

    Heading(out, colours, HelpTopic::platforms, "Linux and Wine");
    // The port is part of the text and isn't read from the settings, so a changed default has to
    // be written here too.
    out += "<p><b>The Windows build</b> (<tt>orvanta.exe</tt>) talks to the game through shared memory. For a "
           "game that runs under Wine on Linux, start <tt>orvanta.exe</tt> under Wine in the <b>game's own Wine "
           "prefix</b> (the same <tt>WINEPREFIX</tt>): the shared memory lives only there, so a copy in another "
           "prefix, or the native Linux program, finds no game.</p>\n"
           "<p><b>The native Linux build</b> is for the engine's native Linux port, which it reaches over the "
           "engine's local socket: choose the socket in Profile &gt; Connection settings (port 20001 unless the "
           "engine uses another). When it finds a game running under Wine instead, it tells you to use "
           "<tt>orvanta.exe</tt> there.</p>\n";

    // Closes the body and html tags opened at the start, so nothing may be appended after it.
    Append(out, {"<p><font color=\"", colours.muted,
                 "\">Press F1 anywhere in Orvanta to open this page.</font></p>\n</body></html>\n"});
    return out;
}

}  // namespace Orvanta
