/*
 * Computes where each line of text and each button of the findings page stands, using only the
 * lengths and the measuring function it is given. LayOutFindings moves one y position down the
 * page: wrapped lines, gaps and button rows each add to it, so the order of the steps is the order
 * on the page. FindingsButtonAt later looks a point up in the finished layout, so the point must
 * be in page coordinates and the layout the one that was drawn. The other functions prepare what
 * goes in: the sentence on what the findings rest on, and the runs to draw on.
 */
#include "views/logic/FindingsLayout.h"

#include "diagnosis/FindingsText.h"

#include <string>

namespace Orvanta {

namespace {

// Splits at blanks, line feeds and tabs, so a line break in a finding's text doesn't survive as
// one: the text is wrapped afresh.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                // A moved-from string has no defined content, so it is cleared before the next
                // word.
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// The enum's value is the index, so the order of FindingsFont and of the lineHeight array must
// match.
double LineHeight(const FindingsMetrics& metrics, FindingsFont font)
{
    return metrics.lineHeight[static_cast<int>(font)];
}

}  // namespace

std::vector<std::string> WrapFindingsText(const std::string& text, FindingsFont font, double width,
                                          const FindingsMeasure& measure)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : Words(text)) {
        // The first word of a line is taken without measuring, which is why a word that is too
        // wide gets a line and no empty line comes before it.
        if (line.empty()) {
            line = word;
            continue;
        }
        const std::string longer = line + ' ' + word;
        // The whole candidate line is measured, not the sum of its words, so blanks and kerning
        // are counted as the font has them.
        if (measure(font, longer) <= width) {
            line = longer;
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

FindingsPageLayout LayOutFindings(const std::vector<Finding>& findings, double width, const FindingsMetrics& metrics,
                                  const FindingsMeasure& measure, const std::string& basis)
{
    FindingsPageLayout layout;
    const double left = metrics.margin;
    const double textLeft = left + metrics.indent;
    // With the default lengths and a width of 400, the text starts at 36 and is 400 - 36 - 16 =
    // 348 wide.
    const double textWidth = width - textLeft - metrics.margin;
    double y = metrics.margin;

    // Each line adds its height and a line gap to y, the last one too, so the gaps added
    // afterwards come on top of that line gap.
    const auto addLines = [&](const std::string& text, FindingsFont font, bool muted, double x, double wrapWidth) {
        for (std::string& line : WrapFindingsText(text, font, wrapWidth, measure)) {
            layout.lines.push_back({std::move(line), font, muted, x, y});
            y += LineHeight(metrics, font) + metrics.lineGap;
        }
    };

    if (!basis.empty()) {
        addLines(basis, FindingsFont::Note, true, left, width - 2.0 * metrics.margin);
        y += metrics.blockGap;
    }
    for (std::size_t index = 0; index < findings.size(); ++index) {
        const Finding& finding = findings[index];
        if (index > 0) {
            y += metrics.blockGap;
        }
        // The number stands left of the title; the title wraps under itself.
        layout.lines.push_back({std::to_string(index + 1) + ".", FindingsFont::Title, false, left, y});
        // Placing the number didn't move y, so the title's first line stands level with it.
        addLines(finding.title, FindingsFont::Title, false, textLeft, textWidth);
        y += metrics.sectionGap;
        addLines(finding.evidence, FindingsFont::Body, false, textLeft, textWidth);
        y += metrics.sectionGap;
        std::string sure = std::string(kCertaintyPrefix) + CertaintyText(finding.certainty) + ".";
        if (!finding.certaintyReason.empty()) {
            sure += ' ' + finding.certaintyReason;
        }
        addLines(sure, FindingsFont::Note, true, textLeft, textWidth);

        // The buttons flow left to right and wrap like words.
        if (!finding.actions.empty()) {
            y += metrics.sectionGap;
            double x = textLeft;
            for (const FindingAction action : finding.actions) {
                FindingsButton button;
                button.finding = index;
                button.action = action;
                button.label = FindingActionText(action);
                button.width = measure(FindingsFont::Button, button.label) + 2.0 * metrics.buttonPadding;
                button.height = metrics.buttonHeight;
                // The first button of a row is never moved, even when it is too wide, or it would
                // leave an empty row. With text from 36 to 384, a 200 wide button puts the next at
                // 244; one of 150 would end at 394, so it starts a new row at 36.
                if (x > textLeft && x + button.width > textLeft + textWidth) {
                    x = textLeft;
                    y += metrics.buttonHeight + metrics.buttonGap;
                }
                button.x = x;
                button.y = y;
                x += button.width + metrics.buttonGap;
                layout.buttons.push_back(std::move(button));
            }
            // Inside the loop y is the top of the current row, so the height of the last row is
            // still to be added.
            y += metrics.buttonHeight;
        }
    }
    layout.height = y + metrics.margin;
    return layout;
}

std::optional<std::size_t> FindingsButtonAt(const FindingsPageLayout& layout, double x, double y)
{
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const FindingsButton& button = layout.buttons[i];
        // The right and bottom edges are outside, so a point on the border of two touching buttons
        // belongs to one of them only.
        if (x >= button.x && x < button.x + button.width && y >= button.y && y < button.y + button.height) {
            return i;
        }
    }
    return std::nullopt;
}

std::string FindingsBasisText(std::size_t runs, const std::string& world, bool baseline,
                              const std::string& baselineName)
{
    std::string text;
    // Zero runs read the same as one. The world's name is used only in the sentence for several
    // runs.
    if (runs <= 1) {
        text = "Based on this report alone.";
    } else {
        text = "Based on " + std::to_string(runs) + " runs" + (world.empty() ? std::string() : " of " + world) +
               " in History (their medians and spread).";
    }
    if (baseline) {
        text +=
            baselineName.empty() ? " Compared with the baseline." : " Compared with the baseline " + baselineName + ".";
    }
    return text;
}

std::vector<const ProfileReport*> RepeatedRunsOf(const ReportHistory& history, const ProfileReport& shown)
{
    bool inHistory = false;
    for (std::size_t i = 0; i < history.Size(); ++i) {
        // Compared by address: a copy of a report in the history doesn't count as being in it and
        // is returned alone.
        if (&history.Report(i) == &shown) {
            inHistory = true;
            break;
        }
    }
    if (!inHistory) {
        return {&shown};
    }
    std::vector<const ProfileReport*> runs;
    for (std::size_t i = 0; i < history.Size(); ++i) {
        const ProfileReport& run = history.Report(i);
        // The pointers refer to the history's own reports, so they must not be used after those
        // are removed. The shown report is among them, so the result is never empty.
        if (&run == &shown || run.source == shown.source) {
            runs.push_back(&run);
        }
    }
    return runs;
}

}  // namespace Orvanta
