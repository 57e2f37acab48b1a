/*
 * Puts together the plain text of a diagnostic report in layers: the version line opens the system
 * description, which in turn opens the copied diagnostics, so a change to an inner text shows in
 * the outer ones too.
 */
#include "common/SystemReport.h"

#include "common/AppIdentity.h"
#include "platform/Diagnostics.h"
#include "platform/SystemDescription.h"

#ifndef ORVANTA_VERSION_NUMBER
#error "ORVANTA_VERSION_NUMBER is set by the build from the project version"
#endif

namespace Orvanta {

std::string ProgramVersionLine()
{
    return std::string(ORVANTA_APP_DISPLAY_NAME " ") + ORVANTA_VERSION_NUMBER;
}

std::string AboutThisSystem(const SettingsSummary& settings)
{
    std::string text = ProgramVersionLine() + "\n";
    text += "System: " + DiagnosticOneLine(OperatingSystemDescription()) + "\n";
    text += "Wine: " + DiagnosticOneLine(WineSummary()) + "\n";
    // Without settings the heading is left out as well, and the text ends after the Wine line.
    if (settings.empty()) {
        return text;
    }
    text += "Settings:\n";
    for (const auto& [key, value] : settings) {
        text += "  " + DiagnosticOneLine(key) + ": " + DiagnosticOneLine(value) + "\n";
    }
    return text;
}

std::string CopiedDiagnostics(const SettingsSummary& settings, const DiagnosticRing& ring)
{
    std::string text = AboutThisSystem(settings);
    text += "\nLog (seconds since the program started):\n";
    const std::string lines = ring.Text();
    // An empty log is stated, so the heading never stands over nothing.
    text += lines.empty() ? "(no lines)\n" : lines;
    return text;
}

}  // namespace Orvanta
