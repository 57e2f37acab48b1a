#pragma once

#include "capture/AgentCountScript.h"
#include "report/Classifier.h"
#include "report/ProfileReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Orvanta {

// The agents of one classifier at one moment, with their unique ids when
// they were taken.
struct CensusRow {
    Classifier classifier;
    std::string name;
    std::int32_t agents = 0;
    std::optional<std::vector<std::int32_t>> ids;  // sorted
};

// Unique ids are taken while the world's classifiers that can be enumerated
// exactly hold no more agents than this in all; beyond it the counts alone
// are compared (a reply of ids grows by about seven bytes an agent).
inline constexpr std::size_t kMaxCensusIds = 20'000;

// The script that writes the unique ids of the agents of each classifier
// (none holding a 0), each classifier's ids followed by "|".
std::string BuildAgentIdScript(std::span<const Classifier> classifiers);
// Its reply, one sorted list per classifier; nothing for another form.
std::optional<std::vector<std::vector<std::int32_t>>> ParseAgentIdReply(std::string_view reply, std::size_t count);

// Counts the agents of each classifier through `run`, and takes the ids of
// those without a 0 while the total stays within maxIds. Nothing when the
// counting fails; ids that fail to come are left out.
std::optional<std::vector<CensusRow>> TakeCensus(std::span<const Classifier> classifiers,
                                                 std::span<const std::string> names, const AgentCountRunner& run,
                                                 std::size_t maxIds = kMaxCensusIds);

// The rows' agents at the start and their turnover from the census at the
// capture's start and the one at its end (taken over the report's rows and
// the start's classifiers). A classifier whose agents all died gets a row of
// its own with no updates, so the report shows it was there.
void ApplyCensus(std::span<const CensusRow> atStart, std::span<const CensusRow> atEnd,
                 std::vector<ClassifierStats>& rows);

}  // namespace Orvanta
