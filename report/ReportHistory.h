#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta {

// The reports captured since the program started, oldest first, bounded by a
// number of runs and by the memory their reports take: when either is passed,
// a new run pushes the oldest out (the newest run always stays, however large). Each run has an id that is
// never reused, so a pick made by the user survives older runs leaving.
//
// Which run is shown: the newest, unless the user picked another one that is
// still kept; picking the newest follows new runs again.
class ReportHistory {
public:
    static constexpr std::size_t defaultCapacity = 200;
    static constexpr std::size_t defaultByteLimit = std::size_t{512} << 20;

    explicit ReportHistory(std::size_t runLimit = defaultCapacity, std::size_t byteLimit = defaultByteLimit);

    // Adds a run and returns its id (counted from 1). The shared form keeps
    // the report without copying it (a null one adds an empty report).
    std::uint64_t Add(ProfileReport report);
    std::uint64_t Add(std::shared_ptr<const ProfileReport> report);
    void Clear();

    std::size_t Size() const { return runs.size(); }
    bool Empty() const { return runs.empty(); }
    std::size_t Capacity() const { return capacity; }
    std::size_t ByteLimit() const { return byteLimit; }

    // Run i, 0 being the oldest kept.
    const ProfileReport& Report(std::size_t index) const { return *runs[index].report; }
    std::shared_ptr<const ProfileReport> SharedReport(std::size_t index) const { return runs[index].report; }
    std::uint64_t Id(std::size_t index) const { return runs[index].id; }
    // Run i's note: its report's own when it joined, until one is set.
    const std::string& Note(std::size_t index) const { return runs[index].note; }
    // Gives the run with that id a note (empty: none); false when it isn't kept.
    bool SetNote(std::uint64_t id, std::string note);
    std::optional<std::size_t> IndexOf(std::uint64_t id) const;

    // Shows the run with that id; false (and no change) when it isn't kept.
    // Picking the newest run follows new runs again.
    bool Pick(std::uint64_t id);
    void FollowNewest() { picked.reset(); }
    bool FollowsNewest() const { return !picked.has_value(); }

    // The run shown, or nothing when the history is empty.
    std::optional<std::size_t> ShownIndex() const;

    // About how many bytes the kept reports take in memory: the report values,
    // their rows and the texts that don't fit in a string's own storage.
    // Counted as runs come and go, so asking costs nothing.
    std::size_t ApproximateBytes() const { return sizeof(*this) + bytes; }

private:
    struct Run {
        std::uint64_t id = 0;
        std::shared_ptr<const ProfileReport> report;
        std::size_t bytes = 0;  // the run in the deque and its report
        std::string note;
    };

    void DropOldest();

    std::size_t capacity;
    std::size_t byteLimit;
    std::size_t bytes = 0;
    std::deque<Run> runs;
    std::uint64_t nextId = 1;
    std::optional<std::uint64_t> picked;
};

// A capture time's calendar date and time in the local time zone (to the
// second); false when it can't be converted.
bool LocalCalendarTime(const CaptureTime& time, std::tm& out);

// About how many bytes one report takes in memory.
std::size_t ApproximateReportBytes(const ProfileReport& report);

// The file names under which Save history writes the runs, one per run in the
// same order: "capture-YYYY-MM-DD_HH-MM-SS.csv" of the local capture time, with
// "-2", "-3"... for runs of the same second, and "capture-N.csv" (N counted from
// 1 among the runs without a time) for a run without one. Names never repeat
// and hold nothing a file system refuses.
std::vector<std::string> HistoryFileNames(const ReportHistory& history);

// "capture-YYYY-MM-DD_HH-MM-SS" of a local capture time; empty when it can't
// be converted.
std::string HistoryTimeStem(const CaptureTime& time);

struct HistorySaveResult {
    bool ok = false;
    std::size_t written = 0;
    std::string message;  // English; names the file that failed and says why
};

// The names of HistoryFileNames that are already taken in the folder (UTF-8
// path) by a file, a folder or a link, in order: what SaveHistoryFiles would
// replace. A caller asks before replacing them (or saves somewhere else).
std::vector<std::string> ExistingHistoryFiles(const ReportHistory& history, const std::string& folderUtf8);

// Writes every run of the history into a folder (UTF-8 path), as CSV files
// named by HistoryFileNames, each with the run's note. Each file is replaced safely: written beside its
// name, flushed to the disk and moved over an earlier file, which stays whole
// when anything fails. Stops at the first file that can't be written; the
// files written before it are complete.
HistorySaveResult SaveHistoryFiles(const ReportHistory& history, const std::string& folderUtf8);

}  // namespace Orvanta
