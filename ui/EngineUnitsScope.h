#pragma once

#include "views/logic/TimeUnits.h"

namespace Orvanta {

class TableView;

// What leaves the program (copied rows, an exported image, like the CSV
// files) keeps the engine's own units whatever View > Units shows: while one
// of these lives, the views show base ticks; then the unit shown before comes
// back.
class EngineUnitsScope {
public:
    explicit EngineUnitsScope(TableView* table);
    ~EngineUnitsScope();
    EngineUnitsScope(const EngineUnitsScope&) = delete;
    EngineUnitsScope& operator=(const EngineUnitsScope&) = delete;

private:
    TableView* table;
    TimeDisplay before;
};

}  // namespace Orvanta
