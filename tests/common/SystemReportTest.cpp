// The text copied from the diagnostic log: what runs where, the caller's
// settings, then the log.

#include "common/SystemReport.h"
#include "platform/Diagnostics.h"
#include "platform/SystemDescription.h"

#include <gtest/gtest.h>

namespace Orvanta {

// The text is compared whole, so a change to the order, the indents or the blank line before the
// log shows up here.
TEST(SystemReport, CopiedTextHoldsVersionSystemWineSettingsAndLog)
{
    DiagnosticRing ring;
    DiagnosticLine line;
    line.area = DiagnosticArea::Connection;
    line.message = "shared memory: connect failed";
    ring.Write(line);

    const std::string text = CopiedDiagnostics({{"serverName", "Docking Station"}, {"odd\nkey", "two\nlines"}}, ring);
    // A line break in a key or a value comes out as a backslash and an n, which keeps each setting
    // on one line of the copied text.
    EXPECT_EQ(text, std::string("Orvanta ") + ORVANTA_EXPECTED_VERSION + "\n" +
                        "System: " + OperatingSystemDescription() + "\n" + "Wine: " + WineSummary() + "\n" +
                        "Settings:\n"
                        "  serverName: Docking Station\n"
                        "  odd\\nkey: two\\nlines\n"
                        "\n"
                        "Log (seconds since the program started):\n" +
                        FormatDiagnosticLine(line) + "\n");

    // With no settings the heading goes too, while an empty log keeps its heading and says so.
    ring.Clear();
    const std::string empty = CopiedDiagnostics({}, ring);
    EXPECT_EQ(empty.find("Settings:"), std::string::npos);
    EXPECT_NE(empty.find("Log (seconds since the program started):\n(no lines)\n"), std::string::npos);
}

}  // namespace Orvanta
