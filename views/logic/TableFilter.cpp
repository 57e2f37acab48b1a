/*
 * Builds a row's search text, whose blank between key and name TableModel::NameKey counts on, and
 * labels the family filter.
 */
#include "views/logic/TableFilter.h"

#include "views/logic/TableFormat.h"
#include "views/logic/TableText.h"

namespace Orvanta {

void AppendTableSearchText(std::string& out, const ClassifierStats& row)
{
    out += row.classifier.ToString();
    out.push_back(' ');
    AppendFoldedText(out, ClassifierDisplayName(row));
}

std::string FamilyFilterLabel(std::int32_t family)
{
    return FormatText("Family {}", family);
}

}  // namespace Orvanta
