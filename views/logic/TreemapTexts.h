#pragma once

#include "views/logic/HoverCard.h"
#include "views/logic/LabelFit.h"
#include "views/logic/TreemapTree.h"
#include "views/logic/TreemapZoom.h"

#include <string>
#include <vector>

// What the treemap writes: on a tile, and on the card of the area under the
// pointer.

namespace Orvanta {

// An area's share of the tick budget, as its tile shows it: "12.50%".
std::string TreemapShareText(const TreemapItem& item);

// The lengths of a tile's text, in pixels.
struct TreemapTileMetrics {
    double minWidth = 60.0;   // a tile this wide or narrower shows nothing
    double minHeight = 18.0;  // the same for its height
    double padX = 3.0;        // from the tile's left edge to the text
    double padY = 2.0;        // from its top edge to the first line
    double lineHeight = 14.0;
};

// The lines a tile of width x height shows, as many as fit below one another
// inside its padding (the first whenever the tile is larger than the least
// size): its label (the classifier's name, else its key; for a merged area
// what it holds), shortened with "..." to the width; then its share; then,
// for a named classifier with room for three lines, its key between the two.
// The share and the key are shown whole or not at all.
std::vector<std::string> TreemapTileLines(const TreemapItem& item, double width, double height,
                                          const TreemapTileMetrics& metrics, const TextWidthMeasure& measure);

// The card of an area, as the other pages' cards are written: its key and
// name, its updates per tick, its time per update (when it updated and that
// is finite) and its share of the tick budget, then the classifier's note in
// notes (its agents that died or were born during the capture), if any; for a
// merged area what it holds. Then, when a click there zooms in (target
// differs from the zoom shown), what the click shows.
std::vector<std::string> TreemapCardLines(const TreemapItem& item, const TreemapZoom& shown, const TreemapZoom& target,
                                          const TurnoverCardNotes& notes = TurnoverCardNotes());

// What the page says when the report it is given (a new one, or the part the
// table's filters leave) doesn't hold the family or genus it was zoomed into,
// so that it shows the level above: "Family 2 isn't among the classifiers
// shown: back to all families." Empty when held is wanted.
std::string TreemapZoomLostText(const TreemapZoom& wanted, const TreemapZoom& held);

}  // namespace Orvanta
