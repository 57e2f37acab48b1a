#include "views/logic/Squarify.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Orvanta {

bool TreemapRect::Contains(int px, int py) const
{
    return x <= px && px < x + width && y <= py && py < y + height;
}

namespace {

int RoundToInt(double value)
{
    return static_cast<int>(std::round(value));
}

// The worst aspect ratio of a strip of the given area sum laid along side,
// whose largest and smallest element areas are given.
double Worst(double side, double largest, double smallest, double sum)
{
    const double side2 = side * side;
    const double sum2 = sum * sum;
    return std::max(side2 * largest / sum2, sum2 / (side2 * smallest));
}

struct Span {
    int start = 0;
    int length = 0;
};

// A rounded position and length kept inside [origin, origin + extent]: the
// rounding of many strips can add up to more than the area holds, and no
// rectangle may then reach past its parent.
Span ClampedSpan(int start, int length, int origin, int extent)
{
    const int end = origin + extent;
    Span span;
    span.start = std::clamp(start, origin, end);
    span.length = std::clamp(length, 0, end - span.start);
    return span;
}

}  // namespace

void Squarify(std::vector<SquarifyElement>& elements, const TreemapRect& area)
{
    if (elements.empty() || area.width <= 0 || area.height <= 0) {
        return;
    }
    double sum = 0.0;
    for (const SquarifyElement& element : elements) {
        sum += element.weight;
    }
    if (!(sum > 0.0) || !std::isfinite(sum)) {
        return;
    }
    std::stable_sort(elements.begin(), elements.end(),
                     [](const SquarifyElement& a, const SquarifyElement& b) { return a.weight > b.weight; });
    SquarifySorted(elements, area, sum);
}

void SquarifySorted(const std::vector<SquarifyElement>& elements, const TreemapRect& area, double sum)
{
    if (elements.empty() || area.width <= 0 || area.height <= 0) {
        return;
    }
    if (!(sum > 0.0) || !std::isfinite(sum)) {
        return;
    }

    const double scale = static_cast<double>(area.width) * area.height / sum;
    TreemapRect free = area;
    std::size_t next = 0;
    while (next < elements.size()) {
        if (free.width <= 0 || free.height <= 0) {
            // Rounding has used up the area: what is left gets no room.
            for (; next < elements.size(); ++next) {
                *elements[next].rect = TreemapRect{free.x, free.y, 0, 0};
            }
            break;
        }

        // Sorted largest first, so a strip's largest area is its first and its
        // smallest its last.
        const std::size_t first = next;
        const double largest = elements[first].weight * scale;
        double smallest = largest;
        double stripArea = largest;
        ++next;
        const double side = std::min(free.width, free.height);
        while (next < elements.size()) {
            const double candidate = elements[next].weight * scale;
            const double extendedSum = stripArea + candidate;
            if (Worst(side, largest, smallest, stripArea) >= Worst(side, largest, candidate, extendedSum)) {
                stripArea = extendedSum;
                smallest = candidate;
                ++next;
            } else {
                break;
            }
        }

        if (!(stripArea > 0.0)) {
            continue;
        }
        if (free.height < free.width) {
            // A column at the left of the free area.
            const double thickness = stripArea / free.height;
            const int t = std::min(RoundToInt(thickness), free.width);
            double p = free.y;
            for (std::size_t i = first; i < next; ++i) {
                const double length = elements[i].weight * scale / thickness;
                const Span span = ClampedSpan(RoundToInt(p), RoundToInt(length), free.y, free.height);
                *elements[i].rect = TreemapRect{free.x, span.start, t, span.length};
                p += length;
            }
            free.x += t;
            free.width -= t;
        } else {
            // A row at the top of the free area.
            const double thickness = stripArea / free.width;
            const int t = std::min(RoundToInt(thickness), free.height);
            double p = free.x;
            for (std::size_t i = first; i < next; ++i) {
                const double length = elements[i].weight * scale / thickness;
                const Span span = ClampedSpan(RoundToInt(p), RoundToInt(length), free.x, free.width);
                *elements[i].rect = TreemapRect{span.start, free.y, span.length, t};
                p += length;
            }
            free.y += t;
            free.height -= t;
        }
    }
}

}  // namespace Orvanta
