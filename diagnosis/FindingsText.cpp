/*
 * Turns findings and run statistics into plain text for a terminal. FormatFindingsText sends each
 * part of a finding through Wrapped, which breaks it into indented lines, while
 * FormatRunStatisticsText sorts the classifiers and lays them out in fixed columns through Cell.
 * Both measure text with Shown, in characters rather than bytes, so UTF-8 names don't upset the
 * wrapping or the columns. Findings keep the order the caller gives them; only the statistics are
 * sorted here.
 */
#include "diagnosis/FindingsText.h"

#include "report/ReportDiffText.h"

#include <algorithm>
#include <cctype>

namespace Orvanta {

namespace {

// Limits the wrapped findings only: the statistics table is wider, with 84 characters of columns
// plus the gaps between them.
constexpr std::size_t kWidth = 78;

// Characters a UTF-8 text shows (continuation bytes don't count).
std::size_t Shown(const std::string& text)
{
    // Continuation bytes have the top bits 10, so masking with 0xC0 leaves 0x80. "é" (0xC3 0xA9)
    // counts once, for its first byte.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text's words in lines of at most kWidth characters, each line after the
// first starting with `indent` (a longer word stands alone on its line).
std::string Wrapped(const std::string& first, const std::string& text, const std::string& indent)
{
    std::string out = first;
    std::size_t column = Shown(first);
    bool lineEmpty = true;
    std::size_t at = 0;
    while (at < text.size()) {
        // After the last word find returns npos, which min turns into the text's end; `at` then
        // passes the end and stops the loop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        // Two spaces in a row, or one at the start, give an empty word; skipping it leaves single
        // spaces in the output.
        if (word.empty()) {
            continue;
        }
        // The 1 is the space before the word: at column 70 a word of 7 still fits (78), one of 8
        // moves to the next line. Without the lineEmpty test an overlong word would leave an empty
        // line before it.
        if (!lineEmpty && column + 1 + Shown(word) > kWidth) {
            out += "\n" + indent;
            column = Shown(indent);
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += Shown(word);
        lineEmpty = false;
    }
    return out + "\n";
}

std::string Lowered(const char* text)
{
    std::string out = text;
    if (!out.empty()) {
        // The cast matters, as tolower is undefined for negative values other than EOF, which a
        // plain char can hold.
        out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    }
    return out;
}

// Pads or cuts the text to exactly `width` characters. The width must be at least 3, since width -
// 3 is unsigned and would wrap around; the narrowest column here is 7.
std::string Cell(std::string text, std::size_t width, bool right)
{
    const std::size_t shown = Shown(text);
    if (shown > width) {
        // Cut on a character's first byte, with "..." at the end.
        std::size_t characters = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            // Stops at the first byte of the character after the last one that fits: with width 8,
            // five characters stay and "..." fills the rest.
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > width - 3) {
                break;
            }
        }
        text = text.substr(0, i) + "...";
    }
    const std::string padding(width - std::min(width, Shown(text)), ' ');
    return right ? padding + text : text + padding;
}

}  // namespace

const char* CertaintyText(Certainty certainty)
{
    switch (certainty) {
    case Certainty::Certain:
        return "certain";
    case Certainty::Likely:
        return "likely";
    case Certainty::Uncertain:
        return "uncertain";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one isn't handled.
    return "";
}

const char* FindingActionText(FindingAction action)
{
    switch (action) {
    case FindingAction::ShowScripts:
        return "Show its scripts";
    case FindingAction::Pause:
        return "Pause its agents";
    case FindingAction::Kill:
        return "Kill its agents";
    case FindingAction::SlowTimer:
        return "Make its timer run less often";
    case FindingAction::MeasureWithoutRendering:
        return "Measure again with the drawing switched off (it is switched back on afterwards)";
    case FindingAction::RepeatRuns:
        return "Profile again with repetitions";
    }
    return "";
}

std::string FormatFindingsText(const std::vector<Finding>& findings)
{
    if (findings.empty()) {
        return "Nothing stands out: no classifier takes most of the time, and no other problem shows in these "
               "figures.\n";
    }
    std::string out;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& finding = findings[i];
        if (i > 0) {
            out += '\n';
        }
        const std::string number = std::to_string(i + 1) + ". ";
        // As wide as the number, so the text stays aligned from "10. " on, where the prefix grows
        // from three characters to four.
        const std::string indent(number.size(), ' ');
        out += Wrapped(number, finding.title, indent);
        out += Wrapped(indent, finding.evidence, indent);
        out += Wrapped(indent,
                       std::string("How sure: ") + CertaintyText(finding.certainty) + ". " + finding.certaintyReason,
                       indent);
        if (!finding.actions.empty()) {
            std::string actions = "What you can do: ";
            for (std::size_t a = 0; a < finding.actions.size(); ++a) {
                // The first action keeps its capital; later ones follow a semicolon and are
                // lowered to read as one sentence.
                actions += (a == 0 ? std::string(FindingActionText(finding.actions[a]))
                                   : "; " + Lowered(FindingActionText(finding.actions[a])));
            }
            out += Wrapped(indent, actions + ".", indent);
        }
    }
    return out;
}

std::string FormatRunStatisticsText(const RunStatistics& runs, std::size_t top)
{
    // Pointers into runs.classifiers, so sorting and cutting the rows neither copies the entries
    // nor changes the caller's order.
    std::vector<const ClassifierRuns*> rows;
    for (const ClassifierRuns& entry : runs.classifiers) {
        rows.push_back(&entry);
    }
    // Entries without a time get -1, which sorts them after those with a median of 0.
    const auto median = [](const ClassifierRuns* entry) { return entry->time ? entry->time->median : -1.0; };
    std::stable_sort(rows.begin(), rows.end(),
                     [&median](const ClassifierRuns* a, const ClassifierRuns* b) { return median(a) > median(b); });
    // Must follow the sort, or the rows cut off could be the costliest.
    if (top > 0 && rows.size() > top) {
        rows.resize(top);
    }

    std::string out = "Time per tick over " + std::to_string(runs.runs) +
                      " runs, in % of the tick budget. Spread: how far a run typically lies\n"
                      "from the median (the median of the runs' distances from it).\n";
    const auto line = [](const std::string(&cells)[6]) {
        static constexpr std::size_t widths[] = {16, 28, 8, 8, 17, 7};
        static constexpr bool right[] = {false, false, true, true, true, true};
        std::string text;
        for (std::size_t c = 0; c < 6; ++c) {
            text += Cell(cells[c], widths[c], right[c]) + "  ";
        }
        // Every cell is followed by a two-space gap, so the last one would leave trailing spaces.
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return text + "\n";
    };
    out += line({"Classifier", "Name", "Median", "Spread", "Range", "Runs"});
    for (const ClassifierRuns* entry : rows) {
        std::string figures[3] = {"N/A", "N/A", "N/A"};
        if (entry->time) {
            // Times are fractions of the tick budget: 0.034 is shown as 3.40.
            figures[0] = FormatFigure("%.2f", 100.0 * entry->time->median);
            figures[1] = FormatFigure("%.2f", 100.0 * entry->time->spread);
            figures[2] = FormatFigure("%.2f", 100.0 * entry->time->low) + " to " +
                         FormatFigure("%.2f", 100.0 * entry->time->high);
        }
        out += line({entry->classifier.ToString(), entry->name, figures[0], figures[1], figures[2],
                     std::to_string(entry->presentIn) + "/" + std::to_string(runs.runs)});
    }
    return out;
}

}  // namespace Orvanta
