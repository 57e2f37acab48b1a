/*
 * Takes a census of agents by classifier and compares two of them to tell how many agents died and
 * were born. TakeCensus counts first, and if the total is small enough it sends batches of scripts
 * from BuildAgentIdScript and reads the replies with ParseAgentIdReply. ApplyCensus then matches
 * two censuses by classifier and writes the turnover into the report's rows. Comparing ids needs
 * both lists sorted, which the parser sees to. Where ids are lacking on either side, the
 * difference of the counts stands in and the row is marked as not exact.
 */
#include "capture/CaptureCensus.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>

namespace Orvanta {

namespace {

// Classifiers per id script, so that one reply stays well within the buffer.
constexpr std::size_t kIdBatchSize = 64;
// Bounds the sum over a batch, not a single classifier: one with 9'000 agents still goes out,
// alone in its batch.
constexpr std::size_t kIdsPerBatch = 8'000;

using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

Key KeyOf(const Classifier& c)
{
    return {c.family, c.genus, c.species};
}

// Classifiers with a 0 in any place get a count but no ids, and don't weigh on the id limit.
bool HoldsZero(const Classifier& c)
{
    return c.family == 0 || c.genus == 0 || c.species == 0;
}

}  // namespace

// The "|" is written after the enum loop has ended, so a classifier without agents still leaves
// its mark and the lists keep their positions.
std::string BuildAgentIdScript(std::span<const Classifier> classifiers)
{
    std::string script;
    for (const Classifier& c : classifiers) {
        script += "enum " + std::to_string(c.family) + ' ' + std::to_string(c.genus) + ' ' + std::to_string(c.species) +
                  " outv unid outs \" \" next outs \"|\" ";
    }
    return script;
}

// Each "|" opens a new list, so a whole reply leaves one empty list too many. With count 2, "7 3
// |5 |" gives {7, 3}, {5} and {}; the last is dropped and the result is {3, 7}, {5}.
std::optional<std::vector<std::vector<std::int32_t>>> ParseAgentIdReply(std::string_view reply, std::size_t count)
{
    std::vector<std::vector<std::int32_t>> lists(1);
    std::size_t i = 0;
    while (i < reply.size()) {
        const char c = reply[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
        } else if (c == '|') {
            lists.emplace_back();
            ++i;
        } else {
            std::int32_t id = 0;
            const auto [ptr, ec] = std::from_chars(reply.data() + i, reply.data() + reply.size(), id);
            // Stray text or a number too large for 32 bits rejects the whole reply, as a partial
            // list would look like deaths.
            if (ec != std::errc() || ptr == reply.data() + i) {
                return std::nullopt;
            }
            lists.back().push_back(id);
            i = static_cast<std::size_t>(ptr - reply.data());
        }
    }
    // Ids after the last "|" or a wrong number of marks mean a cut or foreign reply.
    if (lists.size() != count + 1 || !lists.back().empty()) {
        return std::nullopt;
    }
    lists.pop_back();
    for (auto& list : lists) {
        std::sort(list.begin(), list.end());
    }
    return lists;
}

// The rows keep the order of the classifiers. A name missing from a shorter names list becomes
// empty.
std::optional<std::vector<CensusRow>> TakeCensus(std::span<const Classifier> classifiers,
                                                 std::span<const std::string> names, const AgentCountRunner& run,
                                                 std::size_t maxIds)
{
    const std::optional<std::vector<std::int32_t>> counts = CountAgentsInWorld(classifiers, run);
    if (!counts) {
        return std::nullopt;
    }
    std::vector<CensusRow> rows(classifiers.size());
    std::size_t exactAgents = 0;
    for (std::size_t i = 0; i < classifiers.size(); ++i) {
        rows[i].classifier = classifiers[i];
        rows[i].name = i < names.size() ? names[i] : std::string();
        rows[i].agents = (*counts)[i];
        if (!HoldsZero(classifiers[i])) {
            // A negative count is taken as 0 here, since the cast would turn it into a huge
            // number.
            exactAgents += static_cast<std::size_t>(std::max((*counts)[i], 0));
        }
    }
    // Above the limit no row gets ids, not even the small ones.
    if (exactAgents > maxIds) {
        return rows;
    }
    // Batches of classifiers without a 0, kept small enough in classifiers and ids.
    std::vector<std::size_t> batch;
    std::size_t batchIds = 0;
    std::string reply;
    // Sends one batch and empties it whatever the outcome. If the run or the parsing fails, this
    // batch's rows stay without ids while other batches can still succeed.
    const auto flush = [&] {
        if (batch.empty()) {
            return;
        }
        std::vector<Classifier> wanted;
        for (const std::size_t index : batch) {
            wanted.push_back(rows[index].classifier);
        }
        if (run(BuildAgentIdScript(wanted), reply)) {
            if (auto lists = ParseAgentIdReply(reply, batch.size())) {
                for (std::size_t k = 0; k < batch.size(); ++k) {
                    rows[batch[k]].ids = std::move((*lists)[k]);
                }
            }
        }
        batch.clear();
        batchIds = 0;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (HoldsZero(rows[i].classifier)) {
            continue;
        }
        const auto agents = static_cast<std::size_t>(std::max(rows[i].agents, 0));
        // The batch goes out before it would pass a limit: with 7'900 ids waiting, a classifier of
        // 200 makes 8'100, so it starts the next batch.
        if (!batch.empty() && (batch.size() == kIdBatchSize || batchIds + agents > kIdsPerBatch)) {
            flush();
        }
        batch.push_back(i);
        batchIds += agents;
    }
    // The loop sends a batch just when another classifier follows, so the last one is still
    // waiting here.
    flush();
    return rows;
}

void ApplyCensus(std::span<const CensusRow> atStart, std::span<const CensusRow> atEnd,
                 std::vector<ClassifierStats>& rows)
{
    // The maps point into the callers' spans. For a repeated classifier, emplace keeps the first
    // row.
    std::map<Key, const CensusRow*> start;
    std::map<Key, const CensusRow*> end;
    for (const CensusRow& row : atStart) {
        start.emplace(KeyOf(row.classifier), &row);
    }
    for (const CensusRow& row : atEnd) {
        end.emplace(KeyOf(row.classifier), &row);
    }
    std::map<Key, bool> inReport;
    for (ClassifierStats& row : rows) {
        const Key key = KeyOf(row.classifier);
        inReport[key] = true;
        const auto s = start.find(key);
        const auto e = end.find(key);
        const CensusRow* first = s == start.end() ? nullptr : s->second;
        const CensusRow* last = e == end.end() ? nullptr : e->second;
        // A classifier absent at the start had no agents then.
        const std::int32_t before = first == nullptr ? 0 : first->agents;
        // Without an end row the report's own count is used, and failing that the start count,
        // which gives no turnover.
        const std::int32_t after = last != nullptr ? last->agents : row.worldCount.value_or(before);
        row.agentsAtStart = before;
        // No start row means a known empty list; a start row without ids means an unknown one,
        // which rules out the exact way.
        const bool startIds = first == nullptr || first->ids.has_value();
        if (startIds && last != nullptr && last->ids) {
            const std::vector<std::int32_t> none;
            const std::vector<std::int32_t>& was = first == nullptr ? none : *first->ids;
            const std::vector<std::int32_t>& is = *last->ids;
            std::vector<std::int32_t> diff;
            // With {3, 7, 9} at the start and {7, 9, 12} at the end, 3 died and 12 was born: one
            // each, though both counts are 3.
            std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(diff));
            row.agentsDied = static_cast<std::int32_t>(diff.size());
            diff.clear();
            std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(diff));
            row.agentsBorn = static_cast<std::int32_t>(diff.size());
            row.turnoverExact = true;
        } else {
            // Counts show the net change alone: from 10 to 7 gives 3 died and 0 born, even if some
            // were replaced.
            row.agentsDied = std::max(0, before - after);
            row.agentsBorn = std::max(0, after - before);
            row.turnoverExact = false;
        }
    }
    for (const CensusRow& gone : atStart) {
        const Key key = KeyOf(gone.classifier);
        if (inReport.count(key) != 0 || gone.agents <= 0) {
            continue;
        }
        const auto e = end.find(key);
        // A classifier missing from the end census counts as having no agents left.
        const std::int32_t after = e == end.end() ? 0 : e->second->agents;
        if (after > 0) {
            continue;  // still there, only not profiled (family 0, say)
        }
        ClassifierStats row;
        row.classifier = gone.classifier;
        row.name = gone.name;
        row.worldCount = 0;
        row.agentsAtStart = gone.agents;
        row.agentsDied = gone.agents;
        row.agentsBorn = 0;
        row.turnoverExact = gone.ids.has_value();
        rows.push_back(std::move(row));
    }
}

}  // namespace Orvanta
