#pragma once

#include <vector>

namespace Orvanta {

// An integer rectangle of the treemap, in pixels.
struct TreemapRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // x <= px < x + width and y <= py < y + height.
    bool Contains(int px, int py) const;
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    friend bool operator==(const TreemapRect&, const TreemapRect&) = default;
};

// One weighted element to place: its weight and where its rectangle goes.
struct SquarifyElement {
    double weight = 0.0;
    TreemapRect* rect = nullptr;
};

// Squarified treemap layout of the elements into area. The elements are
// sorted by weight, largest first (equal weights keep their order); then
// strips are laid along the shorter side of the free area, each strip taking
// elements for as long as that does not make its worst aspect ratio worse.
// Every element's area is its weight times one scale fixed for the call.
// Positions are rounded to whole pixels, halves away from zero, and kept
// inside the free area, so that rounding never pushes a rectangle past area.
//
// Nothing is written when the list is empty, the area has no width or height,
// or the weights sum to zero or less. Elements of a strip with no area keep
// their rectangles; elements left over when rounding has used up the free area
// get an empty rectangle at its edge.
void Squarify(std::vector<SquarifyElement>& elements, const TreemapRect& area);

// The same for elements already in that order, with the sum of their weights
// as the caller added them up: the sum's rounding sets the scale, so it is
// what Squarify gets when given the elements in the order the caller summed
// them in.
void SquarifySorted(const std::vector<SquarifyElement>& elements, const TreemapRect& area, double sum);

}  // namespace Orvanta
