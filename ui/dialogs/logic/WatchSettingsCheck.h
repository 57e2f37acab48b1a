#pragma once

#include "settings/SettingsKeys.h"

#include <optional>
#include <string>

namespace Orvanta {

// What the Watch settings dialog's four fields hold, as typed.
struct WatchSettingsText {
    std::string intervalSeconds;
    std::string paceAbove;
    std::string forAtLeastSeconds;
    std::string captureTicks;
};

// Which field a problem is in.
enum class WatchSettingsField { Interval, PaceAbove, ForAtLeast, CaptureTicks };

struct WatchSettingsCheck {
    std::optional<WatchChoice> choice;                        // when every field holds a value within its limits
    WatchSettingsField field = WatchSettingsField::Interval;  // else the first field that doesn't
    std::string problem;                                      // and what is wrong with it, a sentence
};

// Reads the fields: whole numbers for the seconds and the ticks, a decimal
// for PACE (with a point or a comma), blanks around them ignored, each within
// WatchLimits.
WatchSettingsCheck CheckWatchSettings(const WatchSettingsText& text);

// The fields' texts for a choice ("1.2" for a PACE of 1.2).
WatchSettingsText WatchSettingsTextOf(const WatchChoice& choice);

}  // namespace Orvanta
