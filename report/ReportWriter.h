#pragma once

#include "report/ProfileReport.h"

#include <string>

namespace Orvanta {

// The CSV text of a report, in the layout of the engine's own report, numbers
// written in the classic "C" locale. The caller writes it in binary mode.
std::string FormatProfileReportCsv(const ProfileReport& report);

}  // namespace Orvanta
