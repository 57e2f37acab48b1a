#pragma once

#include "common/Theme.h"
#include "views/logic/SummaryFigures.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The summary panel's picture for a given client size, worked out without a
// screen: what is drawn where, in which font and colour, the tooltip areas in
// the order the hover rule walks them, and the height the content needs.
// Lengths are physical pixels; the caller converts device-independent lengths
// (the dip callback) and measures texts (the measure callback) for its window.

namespace Orvanta {

enum class SummaryFont {
    Hint,   // the no-data hint: the UI font x 1.1
    Big,    // the PACE value: x 2.4, bold
    Value,  // figure values and segment labels: x 0.95
    Small,  // labels and captions: x 0.85
};

// A colour of the picture: a palette entry of the theme in force, or plain
// white or black (the labels on the blue and orange segments).
struct SummaryColour {
    enum class Kind { Palette, White, Black };
    Kind kind = Kind::Palette;
    ThemePalette::Entry entry = ThemePalette::text;

    static SummaryColour Palette(ThemePalette::Entry e) { return {Kind::Palette, e}; }
    static SummaryColour White() { return {Kind::White, ThemePalette::text}; }
    static SummaryColour Black() { return {Kind::Black, ThemePalette::text}; }

    Rgb Resolve(const ThemePalette& palette) const;
    friend bool operator==(const SummaryColour&, const SummaryColour&) = default;
};

struct TextExtent {
    double width = 0.0;
    double height = 0.0;
};

using SummaryMeasure = std::function<TextExtent(SummaryFont font, const std::string& utf8)>;
using SummaryDip = std::function<int(int dip)>;

struct SummaryTextOp {
    std::string text;  // UTF-8
    SummaryFont font = SummaryFont::Value;
    SummaryColour colour;
    double x = 0.0;
    double y = 0.0;
};

// A filled rectangle without outline.
struct SummaryRectOp {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    SummaryColour fill;
};

// The short-dashed 100 % marker.
struct SummaryDashedLineOp {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double penWidth = 1.0;
    SummaryColour colour;
};

using SummaryDrawOp = std::variant<SummaryTextOp, SummaryRectOp, SummaryDashedLineOp>;

// A tooltip area, in client pixels. Both edges count as inside.
struct HitRegion {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::string tooltip;

    bool Contains(double px, double py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }
};

// The first region that contains the point, or null.
const HitRegion* FindHitRegion(const std::vector<HitRegion>& regions, double px, double py);

// The index of that region, or -1.
int FindHitRegionIndex(const std::vector<HitRegion>& regions, double px, double py);

// unknown: the part of the bar that a total shown as "N/A" would have divided.
enum class SummarySegmentKind { Agent, Other, Headroom, Unknown };

// One drawn segment of the tick-budget bar.
struct SummarySegment {
    SummarySegmentKind kind = SummarySegmentKind::Agent;
    double x0 = 0.0;
    double x1 = 0.0;
    std::string label;        // empty for the headroom that can't be estimated
    bool labelShown = false;  // the label fitted inside the segment
    std::string tooltip;
};

struct SummaryLayout {
    std::vector<SummaryDrawOp> ops;  // in drawing order
    std::vector<HitRegion> regions;  // in hover order
    // The minimum height the content needs; absent without data, where the
    // last height stays in force.
    std::optional<int> neededHeight;

    // The bar's geometry (with data only).
    double barLeft = 0.0;
    double barTop = 0.0;
    double barWidth = 0.0;
    double barHeight = 0.0;
    double pixelsPerPercent = 0.0;
    double marker100X = 0.0;
    std::vector<SummarySegment> segments;  // only the segments that were drawn
    double captionX = 0.0;
    double captionY = 0.0;
    std::optional<double> captureX;
    std::optional<double> captureY;
    // The verdict's first line: beside PACE, or below everything else when
    // the window is too narrow for it and the figures side by side.
    double verdictX = 0.0;
    double verdictY = 0.0;
    bool verdictBeside = false;
};

struct SummaryLayoutInput {
    bool hasData = false;
    const SummaryFigures* figures = nullptr;  // required with data
    double width = 0.0;                       // client size in pixels
    double height = 0.0;
    SummaryMeasure measure;
    SummaryDip dip;
};

SummaryLayout LayoutSummary(const SummaryLayoutInput& input);

}  // namespace Orvanta
