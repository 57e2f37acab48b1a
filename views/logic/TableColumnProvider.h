#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

// Columns that the table shows after its own nine, from outside the table (the
// change columns while a baseline is set). Rows are positions in the report
// the table shows; columns count from 0 among the provided ones.
class ITableColumnProvider {
public:
    virtual ~ITableColumnProvider() = default;

    virtual int ColumnCount() const = 0;
    virtual const char* Header(int column) const = 0;
    virtual int WidthDip(int column) const = 0;
    virtual const char* Tooltip(int column) const = 0;
    virtual std::string CellText(std::uint32_t reportRow, int column) const = 0;
    // Orders rows (any subset of the report's, as the filters leave them) by
    // a column: rows without a figure last in either direction.
    virtual void Sort(std::vector<std::uint32_t>& reportRows, int column, bool ascending) const = 0;
};

}  // namespace Orvanta
