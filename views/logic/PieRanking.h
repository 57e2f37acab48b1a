#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The ranking that every chart shares, so that item n of one chart is item n
// of the others, and the two label forms the charts use.

namespace Orvanta {

// Whether row a ranks before row b: the larger timePerTick first; a value
// that is not a number ranks below every other; rows with equal values keep
// the report's order (a and b point into one vector of rows).
bool RanksBefore(const ClassifierStats* a, const ClassifierStats* b);

// The rows ordered by timePerTick, largest first, with the ties as above.
// The report itself is left untouched: the result points into rows.
std::vector<const ClassifierStats*> RankByTimePerTick(const std::vector<ClassifierStats>& rows);

// The same order for a chosen subset of rows.
std::vector<const ClassifierStats*> RankByTimePerTick(std::vector<const ClassifierStats*> rows);

// The first count rows of that ranking, among the rows that pass keep (every
// row when keep is empty): the same rows in the same order as the head of
// RankByTimePerTick, found in one pass over the rows.
// Each kept row that does not end up among them is passed to leftOut (when
// given) on the way, once.
using RowFilter = std::function<bool(const ClassifierStats&)>;
using RowVisitor = std::function<void(const ClassifierStats&)>;
std::vector<const ClassifierStats*> TopByTimePerTick(const std::vector<ClassifierStats>& rows, std::size_t count,
                                                     const RowFilter& keep = {}, const RowVisitor& leftOut = {});

// The key text, followed by two blanks and the display name when the row has
// one, its direction isolated in a line that reads left to right:
// "<LRM>2 15 1000  <FSI>Hand<PDI>", or "2 15 1000".
std::string KeyAndNameLabel(const ClassifierStats& row);

// The display name when the row has one, else the key text.
std::string NameOrKeyLabel(const ClassifierStats& row);

}  // namespace Orvanta
