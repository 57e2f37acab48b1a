/*
 * Computes where everything in the summary panel goes, as a list of drawing operations and a list
 * of tooltip regions, without drawing anything itself. Builder places either a centred hint or the
 * figures, working from top to bottom so that each block starts from the measured size of those
 * before it. Regions are searched in the order they were added and the first match wins, so the
 * order of the push_back calls decides which tooltip shows where regions overlap. The bar's
 * position is shared through members that must be set before any segment is added.
 */
#include "views/logic/SummaryLayout.h"

#include "views/logic/SummaryTexts.h"
#include "views/logic/SummaryVerdict.h"
#include "views/logic/TextDirection.h"
#include "views/logic/TimeUnits.h"
#include "views/logic/TableFormat.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

namespace {

// The lengths of the picture, in device-independent pixels.
constexpr int marginDip = 16;
constexpr int topDip = 12;
constexpr int labelGapDip = 2;        // PACE value to its label
constexpr int paceToFiguresDip = 40;  // PACE width to the figures column
// The least distance from the left margin to the figures column, so a short PACE text doesn't pull
// the column in.
constexpr int figuresMinOffsetDip = 220;
constexpr int valueColumnDip = 170;  // figure label to its value
constexpr int valueRaiseDip = 1;
constexpr int rowGapDip = 6;
constexpr int barGapDip = 10;
constexpr int barHeightDip = 26;
constexpr int segmentPaddingDip = 8;
constexpr int markerOverhangDip = 4;
constexpr int captionGapDip = 4;
constexpr int captionBelowDip = 2;
constexpr int captureClearanceDip = 12;
constexpr int lineGapDip = 2;
constexpr int minHeightDip = 160;
constexpr int verdictGapDip = 24;     // PACE value to the verdict beside it
constexpr int verdictLineGapDip = 2;  // between the verdict's lines
constexpr int verdictBelowDip = 6;    // the last line above to a verdict below

// Good for one layout only: Build moves the result out. The input is held by reference and must
// outlive the builder.
class Builder {
public:
    explicit Builder(const SummaryLayoutInput& input) : in(input) {}

    SummaryLayout Build()
    {
        if (!in.hasData || in.figures == nullptr) {
            BuildHint();
        } else {
            BuildFigures(*in.figures);
        }
        // The move is written out because a returned member, unlike a local variable, would be
        // copied.
        return std::move(out);
    }

private:
    double Dip(int value) const { return static_cast<double>(in.dip(value)); }

    // Returns the measured size so that the caller can place what follows.
    TextExtent AddText(const std::string& text, SummaryFont font, SummaryColour colour, double x, double y)
    {
        out.ops.emplace_back(SummaryTextOp{text, font, colour, x, y});
        return in.measure(font, text);
    }

    // Centres the hint in the given size. No regions are added and neededHeight isn't set on this
    // path.
    void BuildHint()
    {
        const std::string hint = SummaryTexts::noDataHint;
        const TextExtent size = in.measure(SummaryFont::Hint, hint);
        out.ops.emplace_back(SummaryTextOp{hint, SummaryFont::Hint, SummaryColour::Palette(ThemePalette::mutedText),
                                           (in.width - size.width) * 0.5, (in.height - size.height) * 0.5});
    }

    void BuildFigures(const SummaryFigures& figures)
    {
        const double margin = Dip(marginDip);
        const double top = Dip(topDip);
        const SummaryColour muted = SummaryColour::Palette(ThemePalette::mutedText);

        // The PACE block.
        const TextExtent pace =
            AddText(figures.paceText, SummaryFont::Big, SummaryColour::Palette(figures.paceColour), margin, top);
        const double labelY = top + pace.height + Dip(labelGapDip);
        const TextExtent label = AddText(SummaryTexts::paceLabel, SummaryFont::Small, muted, margin, labelY);
        // Tracks the lower edge of the PACE block. The baseline line below may move it down, and
        // the bar has to start beneath it.
        double paceBottom = labelY + label.height;
        // One region spans the value and its label, as wide as the wider of the two.
        out.regions.push_back(
            {margin, top, std::max(label.width, pace.width), paceBottom - top, SummaryTexts::paceTooltip});
        const std::string baselineTip = "The baseline: " + Isolated(figures.baselineName) + ".";
        if (figures.baselinePaceLine) {
            const double lineY = paceBottom + Dip(labelGapDip);
            const TextExtent line = AddText(*figures.baselinePaceLine, SummaryFont::Small, muted, margin, lineY);
            out.regions.push_back({margin, lineY, line.width, line.height, baselineTip});
            paceBottom = lineY + line.height;
        }

        // The verdict in words goes beside PACE when the figures column still
        // fits to its right, else below the bar.
        std::vector<std::string> verdictLines;
        // Empty texts are dropped here, so the first line that remains gets the main text colour
        // in addVerdict, whichever of the three it is.
        for (const std::string* line :
             {&figures.verdict.speed, &figures.verdict.concentration, &figures.missingTimeText}) {
            if (!line->empty()) {
                verdictLines.push_back(*line);
            }
        }
        const bool hasVerdict = !verdictLines.empty();
        double verdictWidth = 0.0;
        double verdictHeight = 0.0;
        std::vector<double> verdictLineHeights;
        for (const std::string& line : verdictLines) {
            const TextExtent size = in.measure(SummaryFont::Value, line);
            verdictWidth = std::max(verdictWidth, size.width);
            verdictLineHeights.push_back(size.height);
            verdictHeight += size.height;
        }
        // The guard is needed because size() - 1 is unsigned and would wrap to a huge count for an
        // empty list.
        if (hasVerdict) {
            verdictHeight += Dip(verdictLineGapDip) * static_cast<double>(verdictLines.size() - 1);
        }
        double widestValue = 0.0;
        for (const std::string* value : {&figures.ticksText, &figures.classifiersText, &figures.updatesPerTickText,
                                         &figures.totalUpdatesText, &figures.source}) {
            widestValue = std::max(widestValue, in.measure(SummaryFont::Value, *value).width);
        }
        double figuresOffset = std::max(pace.width + Dip(paceToFiguresDip), Dip(figuresMinOffsetDip));
        const double verdictX = margin + pace.width + Dip(verdictGapDip);
        // Offsets are measured from the margin while verdictX already includes it, hence the
        // subtraction.
        const double offsetAfterVerdict = verdictX + verdictWidth + Dip(paceToFiguresDip) - margin;
        // At one pixel per unit, with PACE 100 wide, a verdict 200 wide and a widest value of 80,
        // the column offset is max(220, 140 + 200 + 40 - 16) = 364. The right edge is then 16 +
        // 364 + 170 + 80 = 630, so the verdict goes beside PACE from a width of 646 upwards.
        const bool verdictBeside =
            hasVerdict && margin + std::max(figuresOffset, offsetAfterVerdict) + Dip(valueColumnDip) + widestValue <=
                              in.width - margin;
        // Run at most once, either beside PACE or below the bar. The region is only stored here
        // and joins the list at the end, because the final position may not be known until the bar
        // is laid out.
        const auto addVerdict = [&](double vx, double vy) {
            const double firstY = vy;
            for (std::size_t i = 0; i < verdictLines.size(); ++i) {
                const SummaryColour colour =
                    SummaryColour::Palette(i == 0 ? ThemePalette::text : ThemePalette::mutedText);
                out.ops.emplace_back(SummaryTextOp{verdictLines[i], SummaryFont::Value, colour, vx, vy});
                vy += verdictLineHeights[i] + Dip(verdictLineGapDip);
            }
            out.verdictX = vx;
            out.verdictY = firstY;
            out.verdictBeside = verdictBeside;
            verdictRegion = HitRegion{vx, firstY, verdictWidth, verdictHeight, summaryVerdictTooltip};
        };
        if (verdictBeside) {
            figuresOffset = std::max(figuresOffset, offsetAfterVerdict);
            // Centred on the height of the PACE value. A verdict taller than that starts at the
            // top instead of rising above it.
            addVerdict(verdictX, top + std::max((pace.height - verdictHeight) * 0.5, 0.0));
        }

        // The figures column.
        const double x = margin + figuresOffset;
        double y = top;
        // Each row advances y by the label's height plus the gap. The height of the value plays no
        // part in the spacing.
        const auto addRow = [&](const char* rowLabel, const std::string& value) {
            const TextExtent labelSize = AddText(rowLabel, SummaryFont::Small, muted, x, y);
            AddText(value, SummaryFont::Value, SummaryColour::Palette(ThemePalette::text), x + Dip(valueColumnDip),
                    y - Dip(valueRaiseDip));
            y += labelSize.height + Dip(rowGapDip);
        };
        addRow(SummaryTexts::ticksLabel, figures.ticksText);
        addRow(SummaryTexts::classifiersLabel, figures.classifiersText);
        addRow(SummaryTexts::updatesPerTickLabel, figures.updatesPerTickText);
        addRow(SummaryTexts::totalUpdatesLabel, figures.totalUpdatesText);
        if (!figures.source.empty()) {
            addRow(SummaryTexts::sourceLabel, figures.source);
        }
        if (figures.baselineAgentText) {
            const double rowY = y;
            addRow("Baseline agent updates:", *figures.baselineAgentText);
            // The height runs to the start of the next row, so the region includes the gap below
            // the text.
            out.regions.push_back({x, rowY, Dip(valueColumnDip) * 2.0, y - rowY, baselineTip});
        }

        // The bar and its track.
        barTop = std::trunc(std::max(y, paceBottom)) + Dip(barGapDip);
        // AddSegment reads barTop and barHeight, so both must hold their values before its first
        // call.
        barHeight = Dip(barHeightDip);
        // A panel narrower than its two margins gets a bar of width 0. The scale is then 0 too,
        // and AddSegment drops every segment.
        const double barWidth = std::max(in.width - 2.0 * margin, 0.0);
        out.barLeft = margin;
        out.barTop = barTop;
        out.barWidth = barWidth;
        out.barHeight = barHeight;
        // The track comes ahead of the segments in the list, so drawing in list order leaves them
        // on top of it.
        out.ops.emplace_back(
            SummaryRectOp{margin, barTop, barWidth, barHeight, SummaryColour::Palette(ThemePalette::border)});

        const double agent = figures.agentPercent;
        const double span = figures.spanPercent;
        // The track stands for 100 percent, or for the span when that is larger. On a track 800
        // wide, a span of 90 gives 8 pixels per percent. A span of 160 gives 5, which puts the 100
        // percent marker 500 pixels in. The maximum also keeps the divisor above zero.
        const double scale = barWidth / std::max(span, 100.0);
        out.pixelsPerPercent = scale;
        const double agentEnd = margin + agent * scale;
        const double spanEnd = margin + span * scale;

        const SummaryColour unknownFill = SummaryColour::Palette(ThemePalette::border);
        const SummaryColour unknownText = SummaryColour::Palette(ThemePalette::text);
        // Without the agent time nothing can be divided up, so one unknown segment fills the whole
        // track and the later branches add none.
        if (!figures.agentKnown) {
            AddSegment(SummarySegmentKind::Unknown, margin, margin + barWidth, unknownFill, unknownText,
                       SummaryTexts::agentUnknownLabel, SummaryTexts::agentUnknownTooltip);
        } else {
            std::string agentTooltip = FormatText(SummaryTexts::agentTooltipFormat, agent);
            // paceCoversAgentTime is also false when the pace is unknown, so paceKnown must be
            // tested too, or the tooltip would compare with a figure that doesn't exist.
            if (figures.paceKnown && !figures.paceCoversAgentTime) {
                agentTooltip += SummaryTexts::agentExceedsPaceSentence;
            }
            if (const TimeDisplay& time = CurrentTimeDisplay(); time.unit != TimeUnit::BaseTicks) {
                // Dividing by 100 turns the percentage back into a fraction of the tick budget
                // before it is converted to the chosen unit.
                agentTooltip += "\nThat is " + TimeWithUnitText(agent / 100.0, time) + " of each tick.";
            }
            AddSegment(SummarySegmentKind::Agent, margin, agentEnd, SummaryColour::Palette(ThemePalette::accent),
                       SummaryColour::White(), FormatText(SummaryTexts::agentLabelFormat, agent), agentTooltip);
        }

        // The agent part is still shown at its own size and the rest of the track is marked
        // unknown. If the agent time alone fills the track, the rest has no width and is dropped.
        if (figures.agentKnown && !figures.paceKnown) {
            AddSegment(SummarySegmentKind::Unknown, agentEnd, margin + barWidth, unknownFill, unknownText,
                       SummaryTexts::paceUnknownLabel, SummaryTexts::paceUnknownTooltip);
        } else if (figures.agentKnown) {
            const double other = figures.otherPercent;
            // When the agent time exceeds the pace, this share is 0 and AddSegment leaves it out.
            AddSegment(SummarySegmentKind::Other, agentEnd, spanEnd, SummaryColour::Palette(ThemePalette::accentWarm),
                       SummaryColour::Black(), FormatText(SummaryTexts::otherLabelFormat, other),
                       FormatText(SummaryTexts::otherTooltipFormat, other));

            const double headroom = figures.headroomPercent;
            if (headroom > 0.0) {
                const bool known = figures.paceCoversAgentTime;
                // The empty label makes AddSegment draw no text, while the segment and its tooltip
                // remain.
                AddSegment(SummarySegmentKind::Headroom, spanEnd, in.width - margin,
                           SummaryColour::Palette(ThemePalette::border), SummaryColour::Palette(ThemePalette::text),
                           known ? FormatText(SummaryTexts::headroomLabelFormat, headroom) : std::string(),
                           known ? FormatText(SummaryTexts::headroomTooltipFormat, headroom)
                                 : FormatText(SummaryTexts::headroomUnknownTooltipFormat, headroom));
            }
        }

        // The dashed 100 % marker and its caption, which flips to the marker's
        // left when it would run past the right margin.
        const double overhang = Dip(markerOverhangDip);
        // For a span of up to 100 this is the right end of the track, so a caption of any width
        // has to flip to the left. Only a larger span moves the marker inward.
        const double x100 = margin + 100.0 * scale;
        out.marker100X = x100;
        out.ops.emplace_back(SummaryDashedLineOp{x100, barTop - overhang, x100, barTop + barHeight + overhang, Dip(1),
                                                 SummaryColour::Palette(ThemePalette::text)});

        const std::string caption = SummaryTexts::markerCaption;
        const TextExtent captionSize = in.measure(SummaryFont::Small, caption);
        double capX = x100 + Dip(captionGapDip);
        if (capX + captionSize.width > in.width - margin) {
            // Held at the left margin when there isn't room for the caption on the left either.
            capX = std::max(x100 - Dip(captionGapDip) - captionSize.width, margin);
        }
        const double capY = barTop + barHeight + Dip(captionBelowDip);
        out.ops.emplace_back(SummaryTextOp{caption, SummaryFont::Small, muted, capX, capY});
        out.captionX = capX;
        out.captionY = capY;
        out.regions.push_back({capX, capY, captionSize.width, captionSize.height, SummaryTexts::markerTooltip});
        // Added after the segments, so within the bar a segment's tooltip wins. This region
        // answers where the marker sticks out beyond them.
        out.regions.push_back({x100 - overhang, barTop - overhang, 2.0 * overhang, barHeight + 2.0 * overhang,
                               SummaryTexts::markerTooltip});

        // The capture time, right-aligned; one line lower when it would touch
        // the caption.
        double bottom = capY + captionSize.height;
        if (figures.captureText) {
            const TextExtent captureSize = in.measure(SummaryFont::Small, *figures.captureText);
            const double cx = in.width - margin - captureSize.width;
            double cy = capY;
            // Compares the left edge of the time with the right edge of the caption plus the
            // clearance. The caption keeps its place and the time gives way.
            if (cx < capX + captionSize.width + Dip(captureClearanceDip)) {
                cy = capY + captionSize.height + Dip(lineGapDip);
            }
            out.ops.emplace_back(SummaryTextOp{*figures.captureText, SummaryFont::Small, muted, cx, cy});
            out.captureX = cx;
            out.captureY = cy;
            // The time may sit beside the caption or under it, so the lower of the two edges
            // counts.
            bottom = std::max(bottom, cy + captureSize.height);
        }

        if (hasVerdict && !verdictBeside) {
            addVerdict(margin, bottom + Dip(verdictBelowDip));
            // Repeats the offset passed to addVerdict, so that neededHeight takes in the verdict's
            // lines.
            bottom += Dip(verdictBelowDip) + verdictHeight;
        }
        if (hasVerdict) {
            // Added last, so any other region that overlaps the verdict takes precedence.
            out.regions.push_back(verdictRegion);
        }

        // The top margin is used again as the space at the bottom. At one pixel per unit, a bottom
        // of 150.2 gives 151 + 12 = 163, just above the minimum of 160.
        out.neededHeight = std::max(in.dip(minHeightDip), static_cast<int>(std::ceil(bottom) + top));
    }

    // Adds one part of the bar between two x positions: its fill, its label if there is room, its
    // tooltip region and its record in segments. A width that is zero, negative or NaN adds
    // nothing, which lets callers pass empty parts without checking.
    void AddSegment(SummarySegmentKind kind, double x0, double x1, SummaryColour fill, SummaryColour labelColour,
                    std::string label, std::string tooltip)
    {
        const double width = x1 - x0;
        if (!(width > 0.0)) {
            return;
        }
        out.ops.emplace_back(SummaryRectOp{x0, barTop, width, barHeight, fill});
        const TextExtent labelSize = in.measure(SummaryFont::Value, label);
        // A label 60 wide with padding of 8 on each side needs a segment at least 76 wide. One
        // that doesn't fit is left undrawn, but its text is still recorded with the flag false.
        const bool fits =
            !label.empty() && width >= labelSize.width + 2.0 * Dip(segmentPaddingDip) && labelSize.height <= barHeight;
        if (fits) {
            out.ops.emplace_back(SummaryTextOp{label, SummaryFont::Value, labelColour, x0 + Dip(segmentPaddingDip),
                                               barTop + (barHeight - labelSize.height) * 0.5});
        }
        out.regions.push_back({x0, barTop, width, barHeight, tooltip});
        // The strings are moved here, so this must remain their last use. The region above has
        // taken its own copy of the tooltip.
        out.segments.push_back({kind, x0, x1, std::move(label), fits, std::move(tooltip)});
    }

    const SummaryLayoutInput& in;
    SummaryLayout out;
    double barTop = 0.0;
    double barHeight = 0.0;
    // Holds the verdict's region from addVerdict until the end of BuildFigures.
    HitRegion verdictRegion;
};

}  // namespace

// The entry is read only for the palette kind. White and black come out the same under every
// theme.
Rgb SummaryColour::Resolve(const ThemePalette& palette) const
{
    switch (kind) {
    case Kind::White:
        return Rgb{255, 255, 255};
    case Kind::Black:
        return Rgb{0, 0, 0};
    case Kind::Palette:
        break;
    }
    return palette[entry];
}

// The pointer refers into the given vector, so it is valid only while that vector lives and isn't
// changed. Null means that no region was hit.
const HitRegion* FindHitRegion(const std::vector<HitRegion>& regions, double px, double py)
{
    const int index = FindHitRegionIndex(regions, px, py);
    return index < 0 ? nullptr : &regions[static_cast<std::size_t>(index)];
}

// Returns the lowest matching index, which makes the order of the list the order of precedence, or
// -1 when the point is in none.
int FindHitRegionIndex(const std::vector<HitRegion>& regions, double px, double py)
{
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].Contains(px, py)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SummaryLayout LayoutSummary(const SummaryLayoutInput& input)
{
    // The builder lasts for this expression only, so its reference to the input doesn't outlive
    // the call.
    return Builder(input).Build();
}

}  // namespace Orvanta
