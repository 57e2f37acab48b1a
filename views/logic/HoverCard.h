#pragma once

#include "report/ProfileReport.h"
#include "views/logic/TableRunColumns.h"

#include <functional>
#include <string>
#include <vector>

// The hover card that shows what lies under the pointer: where it goes beside
// the pointer inside an area (a page, or the screen's work area for a card in
// its own window), and how a long text is broken into the card's lines.
// Lengths are pixels.

namespace Orvanta {

// The card's lengths; the defaults are device-independent pixels, converted
// for a window with Scaled.
struct HoverCardMetrics {
    int offset = 14;  // from the pointer to the card's near corner
    int margin = 16;  // kept free at the area's edges where there is room
    int padX = 8;
    int padY = 6;
    int maxTextWidth = 400;  // longer lines are broken at spaces

    HoverCardMetrics Scaled(const std::function<int(int)>& toPixels) const;
};

// A rectangle: the area a card must stay in, or the card itself.
struct CardBox {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

// The top-left corner of a card of the given size for the pointer at
// (pointerX, pointerY): below and right of the pointer, flipped to the
// pointer's other side on an axis where it would pass the area's margin, and
// never left of or above the margin (a card larger than the area keeps its
// top-left corner there).
struct CardCorner {
    double x = 0.0;
    double y = 0.0;
};

CardCorner PlaceCardBeside(double pointerX, double pointerY, double cardWidth, double cardHeight, const CardBox& area,
                           int offset, int margin);

// The width of a line of text, in pixels, in the card's font.
using CardMeasure = std::function<double(const std::string& utf8)>;

// The lines of a card that shows text: one per line of text, each broken at
// spaces into lines no wider than maxWidth. A word wider than that alone is
// broken between characters. A break inside a directional isolate closes it
// at the line's end and opens it again on the next line, so that each line
// keeps the name's direction apart from the text around it. Blank lines stay;
// empty text gives no lines.
std::vector<std::string> WrapCardLines(const std::string& text, double maxWidth, const CardMeasure& measure);

// What a chart's card adds for a classifier whose agents died or were born
// during the capture ("31 of its agents died during the capture: their time
// isn't in this report." and about how much that was): taken once per report,
// for the incomplete rows only.
class TurnoverCardNotes {
public:
    TurnoverCardNotes() = default;
    explicit TurnoverCardNotes(const ProfileReport& report);

    // The note of a classifier; empty for a complete one or one not in the
    // report.
    const std::string& For(const Classifier& classifier) const;

    // The card's lines with the classifier's note after them, when it has one.
    std::vector<std::string> With(std::vector<std::string> lines, const Classifier& classifier) const;

private:
    ByClassifier<std::string> notes;
};

}  // namespace Orvanta
