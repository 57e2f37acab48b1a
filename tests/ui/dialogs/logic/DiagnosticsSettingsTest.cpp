/*
 * Checks the name and value pairs that describe the connection settings, the theme and the
 * connection kind as text. The first test fixes the whole list and its order, which the second
 * relies on when it reads entries by position.
 */
#include "ui/dialogs/logic/DiagnosticsSettings.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(DiagnosticsSettings, NamesTheConnectionSettingsAndTheTheme)
{
    RoveraviDirezudada::ConnectionSettings settings;
    settings.serverName = "Creatures 3";
    settings.autoDetectGame = false;
    settings.timeoutMs = 750;
    settings.port = 20002;
    const SettingsSummary expected{{"game name", "Creatures 3"},
                                   {"auto-detect", "off"},
                                   {"time-out", "750 ms"},
                                   {"port", "20002"},
                                   {"theme", "dark"},
                                   {"connection", "socket"}};
    EXPECT_EQ(DiagnosticsSettings(settings, true, RoveraviDirezudada::ConnectionKind::Socket), expected);
}

// A time-out of zero or less is the default wait, and is shown as that.
TEST(DiagnosticsSettings, ATimeOutOfZeroOrLessIsShownAsTheWaitItMeans)
{
    RoveraviDirezudada::ConnectionSettings settings;
    for (const int timeout : {0, -1}) {
        settings.timeoutMs = timeout;
        // Entry 1 is auto-detect, 2 the time-out and 4 the theme; the connection kind is left to
        // its default argument. Both 0 and -1 must read "5000 ms", not "0 ms" or "-1 ms".
        const SettingsSummary summary = DiagnosticsSettings(settings, false);
        EXPECT_EQ(summary[2].second, "5000 ms") << timeout;
        EXPECT_EQ(summary[1].second, "on");
        EXPECT_EQ(summary[4].second, "light");
    }
}

}  // namespace

}  // namespace Orvanta
