#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Orvanta {

// When a watch asks for a capture: PACE above `paceAbove` at every reading
// for at least `forAtLeast`.
struct SlowStretchRule {
    double paceAbove = 1.2;
    std::chrono::milliseconds forAtLeast{30'000};
};

struct SlowStretch {
    double meanPace = 0.0;                // over the readings of the stretch
    std::chrono::milliseconds lasted{0};  // from its first reading to its last
    std::string reason;                   // "PACE 1.42 for 40 s"
};

// "PACE 1.42 for 40 s": the mean PACE to two places, the time in whole seconds.
std::string SlowStretchReason(double meanPace, std::chrono::milliseconds lasted);

// Follows the PACE readings of a watch and says once per stretch when PACE
// has stayed above the rule's threshold long enough. A reading at or below
// the threshold, or a gap (the watch lost the game), ends a stretch.
class SlowStretchDetector {
public:
    explicit SlowStretchDetector(SlowStretchRule stretchRule) : rule(stretchRule) {}

    // One reading at `elapsed` (monotonic, since the watch began). Returns the
    // stretch the first time it has lasted long enough.
    std::optional<SlowStretch> Add(std::chrono::milliseconds elapsed, double pace);
    // Forgets the current stretch (after a gap in the readings).
    void Reset();

private:
    SlowStretchRule rule;
    bool inStretch = false;
    bool reported = false;
    std::chrono::milliseconds start{0};
    double paceSum = 0.0;
    long readings = 0;
};

}  // namespace Orvanta
