#pragma once

#include "report/ProfileReport.h"

#include <string>
#include <vector>

// The ranking that the pie chart, the bar chart and the scatter plot share, so
// that item n of one chart is item n of the others, and the two label forms
// the charts use.

// The rows ordered by timePerTick, largest first. Rows with equal values keep
// the report's order; a value that is not a number ranks below every other.
// The report itself is left untouched: the result points into rows.
std::vector<const ClassifierStats*> RankByTimePerTick(const std::vector<ClassifierStats>& rows);

// The same order for a chosen subset of rows.
std::vector<const ClassifierStats*> RankByTimePerTick(std::vector<const ClassifierStats*> rows);

// The key text, followed by two blanks and the display name when the row has
// one: "2 15 1000  Hand", or "2 15 1000".
std::string KeyAndNameLabel(const ClassifierStats& row);

// The display name when the row has one, else the key text.
std::string NameOrKeyLabel(const ClassifierStats& row);
