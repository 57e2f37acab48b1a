#pragma once

// What the screenshot tests share: the folder they write to, the report they
// show, and taking a picture of a window as the X server shows it.

#include "report/ReportReader.h"

#include <gtest/gtest.h>

#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace Orvanta {

namespace screenshot {

// The folder named by ORVANTA_SCREENSHOT_DIR, or nothing when none is named.
inline std::optional<std::string> Folder()
{
    const char* dir = std::getenv("ORVANTA_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') {
        return std::nullopt;
    }
    return std::string(dir);
}

// The report named by ORVANTA_SCREENSHOT_REPORT, given a source and a capture
// time as a capture would have them; fallback when none is named.
inline ProfileReport ReportOr(ProfileReport fallback)
{
    const char* path = std::getenv("ORVANTA_SCREENSHOT_REPORT");
    if (path == nullptr || *path == '\0') {
        return fallback;
    }
    ReportParseResult result = ReadProfileReportFile(path);
    EXPECT_TRUE(result.ok) << path;
    ProfileReport report = result.report;
    report.source = "Meadowbank";
    report.capturedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return report;
}

// Lets the toolkit lay out and paint what is on screen.
inline void Settle()
{
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
}

// The toolkit can't read back what a window shows on this platform, so the
// X server's picture of the window's area is taken with ImageMagick.
inline bool Grab(const wxWindow& window, const std::string& path)
{
    const wxRect rect = window.GetScreenRect();
    const std::string command = "import -window root -crop " + std::to_string(rect.width) + "x" +
                                std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
                                std::to_string(rect.y) + " +repage '" + path + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace screenshot

}  // namespace Orvanta
