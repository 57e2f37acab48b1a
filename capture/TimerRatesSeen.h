#pragma once

// The timer rates of the classifiers whose scripts the user has looked at,
// for the findings of timers that run every tick.

#include "capture/ClassifierScripts.h"
#include "diagnosis/Findings.h"

#include <string>
#include <vector>

namespace Orvanta {

// What was read of a classifier as the findings count it: its agents by
// timer rate; without a timer script installed every agent counts as one
// with no timer, since its timer runs nothing.
TimerRates TimerRatesForFindings(const ClassifierScripts& scripts, const std::string& name);

// The last rates read of each classifier in one world. Rates from another
// world are dropped when a classifier of a new one is remembered.
class TimerRatesSeen {
public:
    void Remember(const std::string& world, const ClassifierScripts& scripts, const std::string& name);
    // The rates for a report of that world; none for a report of another.
    std::vector<TimerRates> For(const std::string& world) const;

private:
    std::string seenIn;
    std::vector<TimerRates> rates;
};

}  // namespace Orvanta
