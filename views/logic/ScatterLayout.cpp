/*
 * Computes where everything on the scatter page goes from the data, the page size and a text
 * measuring callback. LayoutScatter checks the input and hands it to a Builder, which fills one
 * ScatterPicture step by step: plot box, grid, reference lines, bubbles, then bubble labels. The
 * order matters, because each label is tested against what was placed before it. ScatterBubbleAt
 * later searches the finished bubbles and returns an index that also fits the data's points, from
 * which ScatterCardLines can word the hover card.
 */
#include "views/logic/ScatterLayout.h"

#include "views/logic/LabelFit.h"
#include "views/logic/NumberText.h"
#include "views/logic/TimeUnits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace Orvanta {

namespace {

// Edges count as inside. When right is less than left, or bottom less than top, no text fits.
struct Rect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool Holds(const ScatterText& text) const
    {
        return text.x >= left && text.y >= top && text.x + text.width <= right && text.y + text.height <= bottom;
    }
};

// Measures from the bubble's centre to the nearest point of the text's box. For a box spanning x
// 10 to 50 and y 0 to 12 and a bubble at (56, 6) with radius 8, that point is (50, 6), and 36 < 64
// means covered. Merely touching does not count.
bool CoversBubble(const ScatterText& text, const ScatterBubble& bubble)
{
    const double nearestX = std::clamp(bubble.cx, text.x, text.x + text.width);
    const double nearestY = std::clamp(bubble.cy, text.y, text.y + text.height);
    const double dx = bubble.cx - nearestX;
    const double dy = bubble.cy - nearestY;
    return dx * dx + dy * dy < bubble.r * bubble.r;
}

// Serves a single Build call, which moves the picture out. It keeps references to the input and
// its metrics, so the input must outlive it.
class Builder {
public:
    explicit Builder(const ScatterLayoutInput& input) : in(input), m(input.metrics) {}

    ScatterPicture Build()
    {
        const ScatterData& data = *in.data;
        const ScatterAxes axes = ComputeScatterAxes(data.points);
        // Must come before the mapping, which copies the plot box.
        PlaceAxes(axes);
        const ScatterMapping map(axes, out.box);
        PlaceGrid(axes, map);
        // Reference labels are placed before bubble labels, which have to keep clear of them.
        PlaceReferenceLines(axes, map, data.maxTimePerTick);
        // All bubbles are placed before the first label, so that a label can also avoid the
        // bubbles of later points. Unlabelled points get one too, which keeps bubble and point
        // indices equal.
        for (const ScatterPoint& point : data.points) {
            const double r = ScatterBubbleRadius(point.size, data.maxTimePerTick, m.minRadius, m.maxRadius);
            out.bubbles.push_back({map.X(point.x), map.Y(point.y), r});
        }
        // Earlier points choose first; a later label has to work around those already placed.
        for (std::size_t i = 0; i < data.points.size(); ++i) {
            if (data.points[i].labelled) {
                PlaceLabel(data.points[i].label, i);
            }
        }
        return std::move(out);
    }

private:
    ScatterText Text(ScatterFont font, std::string text, double x, double y) const
    {
        // Measured in a statement of its own, before the string is moved into the result.
        const ScatterTextSize size = in.measure(font, text);
        return ScatterText{std::move(text), x, y, size.width, size.height};
    }

    // The returned function captures this, so it must not be kept beyond the Builder's life.
    TextWidthMeasure WidthIn(ScatterFont font) const
    {
        return [this, font](const std::string& text) { return in.measure(font, text).width; };
    }

    // The plot box leaves room at the left for the vertical title and the y
    // grid labels beside it.
    void PlaceAxes(const ScatterAxes& axes)
    {
        const ScatterTextSize titleSize = in.measure(ScatterFont::Title, kScatterYTitle);
        // Label widths depend on the axis values only, not on their positions, so they can be
        // measured before the box exists.
        double widestYLabel = 0.0;
        for (const double v : ScatterGridValues(axes.y)) {
            widestYLabel = std::max(widestYLabel, in.measure(ScatterFont::Grid, ScatterGridLabel(v)).width);
        }
        out.box = ComputeScatterPlotBox(in.width, in.height, m,
                                        ScatterLeftNeeded(m, titleSize.height, widestYLabel, m.yGridLabelGap));
        const ScatterPlotBox& box = out.box;

        const ScatterTextSize xTitleSize = in.measure(ScatterFont::Title, kScatterXTitle);
        out.xTitle = ScatterText{kScatterXTitle, box.left + (box.width - xTitleSize.width) * 0.5,
                                 box.Bottom() + m.xTitleGap, xTitleSize.width, xTitleSize.height};

        // Centred on the plot's height, but never past the page's top or
        // bottom: a low page shortens it and moves it into the page.
        const double room = std::max(in.height - 2.0 * m.pageGap, 0.0);
        out.yTitle = FitLabel(kScatterYTitle, room, WidthIn(ScatterFont::Title));
        const double width = in.measure(ScatterFont::Title, out.yTitle).width;
        // The rotated title runs upwards from its base, so the base lies half its width below the
        // plot's centre. With top 20, height 300 and width 200 it is 270, and the title spans 270
        // up to 70.
        double base = box.top + (width + box.height) * 0.5;
        base = std::min(base, in.height - static_cast<double>(m.pageGap));
        // Applied last, so the top limit wins if the title cannot meet both.
        base = std::max(base, m.pageGap + width);
        out.yTitleX = m.yTitleX;
        out.yTitleBaseY = base;
    }

    void PlaceGrid(const ScatterAxes& axes, const ScatterMapping& map)
    {
        const double bottom = out.box.Bottom();
        for (const double v : ScatterGridValues(axes.x)) {
            const double x = map.X(v);
            out.gridX.push_back(x);
            out.gridLabels.push_back(
                Text(ScatterFont::Grid, ScatterGridLabel(v), x - m.xGridLabelDx, bottom + m.xGridLabelGap));
        }
        for (const double v : ScatterGridValues(axes.y)) {
            const double y = map.Y(v);
            out.gridY.push_back(y);
            // Measured at x = 0 first, because right alignment needs the label's width.
            ScatterText label = Text(ScatterFont::Grid, ScatterGridLabel(v), 0.0, y - m.yGridLabelRise);
            label.x = out.box.left - m.yGridLabelGap - label.width;
            out.gridLabels.push_back(std::move(label));
        }
    }

    // Each label sits below and left of its line's exit, kept inside the box
    // so that it never meets the axis labels.
    void PlaceReferenceLines(const ScatterAxes& axes, const ScatterMapping& map, double maxTimePerTick)
    {
        const Rect inside = InsideBox();
        for (const ScatterReferenceLine& line : ScatterReferenceLines(axes, maxTimePerTick)) {
            out.referenceLines.push_back(
                {map.X(line.entryX), map.Y(line.entryY), map.X(line.exitX), map.Y(line.exitY)});
            ScatterText label = Text(ScatterFont::Reference, ScatterReferenceLabel(line.c),
                                     map.X(line.exitX) - m.referenceLabelDx, map.Y(line.exitY) + m.referenceLabelDy);
            // The left and top limits are applied last and win when the label is larger than the
            // space. std::clamp would be undefined there, as its bounds would be reversed.
            label.x = std::max(std::min(label.x, inside.right - label.width), inside.left);
            label.y = std::max(std::min(label.y, inside.bottom - label.height), inside.top);
            out.referenceLabels.push_back(std::move(label));
        }
    }

    Rect InsideBox() const
    {
        const ScatterPlotBox& box = out.box;
        const double gap = m.pageGap;
        // The box keeps a minimum size and may reach past the page, so the nearer edge counts.
        // With a page 120 wide, a box from 56 to 156 and a gap of 4, the right limit is 116.
        return Rect{box.left + gap, box.top + gap, std::min(box.left + box.width, static_cast<double>(in.width)) - gap,
                    std::min(box.Bottom(), static_cast<double>(in.height)) - gap};
    }

    // Grid labels need no test: they lie outside the plot box, and the text must lie inside it.
    bool IsFree(const ScatterText& text) const
    {
        const auto overlaps = [&text](const ScatterText& other) { return text.Overlaps(other); };
        return InsideBox().Holds(text) && std::none_of(out.labels.begin(), out.labels.end(), overlaps) &&
               std::none_of(out.referenceLabels.begin(), out.referenceLabels.end(), overlaps);
    }

    bool CoversOtherBubble(const ScatterText& text, std::size_t own) const
    {
        for (std::size_t i = 0; i < out.bubbles.size(); ++i) {
            if (i != own && CoversBubble(text, out.bubbles[i])) {
                return true;
            }
        }
        return false;
    }

    void PlaceLabel(const std::string& label, std::size_t index)
    {
        const ScatterBubble& bubble = out.bubbles[index];
        ScatterText text =
            Text(ScatterFont::Label, FitLabel(label, m.labelMaxWidth, WidthIn(ScatterFont::Label)), 0.0, 0.0);
        const double w = text.width;
        const double h = text.height;
        const double g = m.bubbleLabelGap;
        const double r = bubble.r;
        // Horizontal and vertical distance from the centre to the circle at 45 degrees: about 7.07
        // for a radius of 10.
        const double d = r * std::numbers::sqrt2 / 2.0;  // a corner of the bubble
        const double cx = bubble.cx;
        const double cy = bubble.cy;
        // In order of preference. For a bubble at (100, 100) with r 10, g 3, w 40, h 12 and a rise
        // of 8, the first four are (113, 92), (47, 92), (80, 75) and (80, 113).
        const double places[][2] = {
            {cx + r + g, cy - m.bubbleLabelRise},  // right, where it always went
            {cx - r - g - w, cy - m.bubbleLabelRise},
            {cx - w * 0.5, cy - r - g - h},
            {cx - w * 0.5, cy + r + g},
            {cx + d + g, cy - d - h},
            {cx + d + g, cy + d},
            {cx - d - g - w, cy - d - h},
            {cx - d - g - w, cy + d},
        };
        const ScatterText* fallback = nullptr;
        std::vector<ScatterText> candidates;
        candidates.reserve(std::size(places));
        for (const auto& place : places) {
            text.x = place[0];
            text.y = place[1];
            candidates.push_back(text);
        }
        // The candidates are complete by now, so the pointer kept in fallback stays valid; adding
        // to the vector inside this loop could break it.
        for (const ScatterText& candidate : candidates) {
            if (!IsFree(candidate)) {
                continue;
            }
            if (!CoversOtherBubble(candidate, index)) {
                out.labels.push_back(candidate);
                return;
            }
            // Remembers the first free place that covers another bubble, used only if no later
            // place is clear.
            if (fallback == nullptr) {
                fallback = &candidate;
            }
        }
        if (fallback != nullptr) {
            out.labels.push_back(*fallback);
        }
    }

    const ScatterLayoutInput& in;
    const ScatterMetrics& m;
    ScatterPicture out;
};

}  // namespace

bool ScatterText::Overlaps(const ScatterText& other) const
{
    // Strict comparisons let boxes share an edge: 0 to 10 and 10 to 20 do not overlap.
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
}

ScatterPicture LayoutScatter(const ScatterLayoutInput& input)
{
    // Builder dereferences the data without a check of its own, so null has to stop here.
    if (input.data == nullptr || !ScatterHasPicture(*input.data)) {
        return {};
    }
    return Builder(input).Build();
}

int ScatterBubbleAt(const ScatterPicture& picture, double x, double y)
{
    // The index is unsigned, so it is tested before being decremented: an empty list is never
    // entered, and bubble 0 is still checked.
    for (std::size_t i = picture.bubbles.size(); i-- > 0;) {
        const ScatterBubble& bubble = picture.bubbles[i];
        const double dx = x - bubble.cx;
        const double dy = y - bubble.cy;
        if (dx * dx + dy * dy <= bubble.r * bubble.r) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> ScatterCardLines(const ScatterPoint& point)
{
    std::vector<std::string> lines;
    if (point.sharers > 1) {
        lines.push_back(std::to_string(point.sharers) + " classifiers share this point:");
        lines.insert(lines.end(), point.sharerTitles.begin(), point.sharerTitles.end());
        // Also keeps the unsigned subtraction from wrapping. Seven sharers with five titles give
        // "and 2 more".
        if (point.sharers > point.sharerTitles.size()) {
            lines.push_back("and " + std::to_string(point.sharers - point.sharerTitles.size()) + " more");
        }
        lines.push_back(FixedText(point.x, 2) + " updates per tick each");
    } else {
        lines.push_back(point.title);
        lines.push_back(FixedText(point.x, 2) + " updates per tick");
    }
    const TimeDisplay& time = CurrentTimeDisplay();
    // In base ticks the time is a fraction, shown as a percentage: 0.00123 becomes 0.123%.
    lines.push_back(time.unit == TimeUnit::BaseTicks
                        ? GeneralText(100.0 * point.y, 3) + "% of the base tick budget per update"
                        : TimeWithUnitText(point.y, time) + " per update");
    lines.push_back(FixedText(100.0 * point.size, 2) + "% of tick budget" + (point.sharers > 1 ? " each" : ""));
    return lines;
}

}  // namespace Orvanta
