/*
 * Keeps the latest timer rates per classifier for a single world, in the form the findings use.
 * Remember empties the list when the world changes and replaces an earlier entry of the same
 * classifier; For hands out a copy.
 */
#include "capture/TimerRatesSeen.h"

#include "capture/EventNames.h"

#include <algorithm>

namespace Orvanta {

TimerRates TimerRatesForFindings(const ClassifierScripts& scripts, const std::string& name)
{
    TimerRates rates;
    rates.classifier = scripts.classifier;
    rates.name = name;
    // The binary search needs scripts.events in ascending order.
    const bool hasTimer = std::binary_search(scripts.events.begin(), scripts.events.end(), kTimerEvent);
    if (!hasTimer) {
        std::int64_t agents = 0;
        for (const TimerRateCount& count : scripts.timerRates) {
            agents += count.agents;
        }
        // 30 agents at rate 5 and 20 at rate 0 become one bucket {0, 50}; without agents there is
        // no bucket.
        if (agents > 0) {
            rates.buckets.push_back({0, agents});
        }
        return rates;
    }
    for (const TimerRateCount& count : scripts.timerRates) {
        rates.buckets.push_back({count.rate, count.agents});
    }
    return rates;
}

void TimerRatesSeen::Remember(const std::string& world, const ClassifierScripts& scripts, const std::string& name)
{
    if (world != seenIn) {
        rates.clear();
        seenIn = world;
    }
    std::erase_if(rates, [&](const TimerRates& seen) { return seen.classifier == scripts.classifier; });
    rates.push_back(TimerRatesForFindings(scripts, name));
}

std::vector<TimerRates> TimerRatesSeen::For(const std::string& world) const
{
    return world == seenIn ? rates : std::vector<TimerRates>{};
}

}  // namespace Orvanta
