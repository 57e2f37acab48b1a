/*
 * Keeps captured reports in a deque under consecutive ids, with a running byte total, and saves
 * them as CSV files. Add appends at the back and then drops runs from the front until both limits
 * hold or one run is left. Because runs leave only from the front or all at once, an id turns into
 * an index by subtraction, and picking, notes and the shown run rely on that. Checking for
 * existing files and saving both take their names from HistoryFileNames, so they agree as long as
 * the history doesn't change in between.
 */
#include "report/ReportHistory.h"

#include "platform/FilePath.h"
#include "platform/ReplaceFile.h"
#include "report/ReportWriter.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <new>
#include <set>
#include <system_error>
#include <utility>

namespace Orvanta {

namespace {

// The bytes a string holds outside its own object: none while its text fits in
// the small-string storage.
std::size_t HeapBytes(const std::string& text)
{
    const std::string empty;
    // An empty string's capacity is the size of the built-in storage, so only a larger one means a
    // heap block. The added byte is the terminator.
    return text.capacity() > empty.capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::string HistoryTimeStem(const CaptureTime& time)
{
    std::tm parts{};
    if (!LocalCalendarTime(time, parts)) {
        return {};
    }
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(text, sizeof text, "capture-%04d-%02d-%02d_%02d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

bool LocalCalendarTime(const CaptureTime& time, std::tm& out)
{
    // Floor rounds towards the past even before 1970: half a second before the epoch becomes -1,
    // where a plain cast would give 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto t = static_cast<std::time_t>(seconds.time_since_epoch().count());
#ifdef _WIN32
    return localtime_s(&out, &t) == 0;
#else
    return localtime_r(&t, &out) != nullptr;
#endif
}

// A run limit of 0 becomes 1, so that Add can't drop the run it has just added.
ReportHistory::ReportHistory(std::size_t runLimit, std::size_t bytesAtMost)
    : capacity(runLimit > 0 ? runLimit : 1), byteLimit(bytesAtMost)
{}

// Needs at least one run. The size is stored in the run, so it is subtracted before the run goes.
void ReportHistory::DropOldest()
{
    bytes -= runs.front().bytes;
    runs.pop_front();
}

std::uint64_t ReportHistory::Add(ProfileReport report)
{
    return Add(std::make_shared<const ProfileReport>(std::move(report)));
}

std::uint64_t ReportHistory::Add(std::shared_ptr<const ProfileReport> report)
{
    if (!report) {
        report = std::make_shared<const ProfileReport>();
    }
    const std::uint64_t id = nextId++;
    // The run in the deque, and the shared report with its control block.
    std::string note = report->note;
    // Measured while report still points to the value, as the next line moves it away. The same
    // figure goes into the run and the total, so dropping the run later takes off what was added.
    const std::size_t runBytes = sizeof(Run) + ApproximateReportBytes(*report) + 2 * sizeof(void*) + note.capacity();
    runs.push_back(Run{id, std::move(report), runBytes, std::move(note)});
    bytes += runBytes;
    // The byte limit stops at one run, so a single report above it stays. With room for two runs,
    // a third pushes out the first.
    while (runs.size() > capacity || (bytes > byteLimit && runs.size() > 1)) {
        DropOldest();
    }
    // A picked run that has just left the history gives way to the newest.
    if (picked && !IndexOf(*picked)) {
        picked.reset();
    }
    return id;
}

bool ReportHistory::SetNote(std::uint64_t id, std::string note)
{
    const std::optional<std::size_t> index = IndexOf(id);
    if (!index) {
        return false;
    }
    Run& run = runs[*index];
    // The old note's capacity comes off before the assignment and the new one goes on after it, in
    // both counts, so that DropOldest still subtracts the right amount. The shared report is const
    // and keeps its own note.
    bytes -= run.note.capacity();
    run.bytes -= run.note.capacity();
    run.note = std::move(note);
    bytes += run.note.capacity();
    run.bytes += run.note.capacity();
    return true;
}

// nextId isn't reset, so an id handed out before clearing can't match a later run.
void ReportHistory::Clear()
{
    runs.clear();
    bytes = 0;
    picked.reset();
}

std::optional<std::size_t> ReportHistory::IndexOf(std::uint64_t id) const
{
    // Ids grow with the index, so the run's place follows from the oldest id.
    if (runs.empty() || id < runs.front().id || id > runs.back().id) {
        return std::nullopt;
    }
    // With an oldest id of 5, id 7 is at index 2.
    return static_cast<std::size_t>(id - runs.front().id);
}

bool ReportHistory::Pick(std::uint64_t id)
{
    const std::optional<std::size_t> index = IndexOf(id);
    if (!index) {
        return false;
    }
    // The newest run is stored as no pick at all, which makes ShownIndex move on when another run
    // is added.
    if (*index + 1 == runs.size()) {
        picked.reset();
    } else {
        picked = id;
    }
    return true;
}

std::optional<std::size_t> ReportHistory::ShownIndex() const
{
    if (runs.empty()) {
        return std::nullopt;
    }
    if (picked) {
        if (const std::optional<std::size_t> index = IndexOf(*picked)) {
            return index;
        }
    }
    return runs.size() - 1;
}

std::size_t ApproximateReportBytes(const ProfileReport& report)
{
    std::size_t bytes =
        sizeof(ProfileReport) + HeapBytes(report.preamble) + HeapBytes(report.source) + HeapBytes(report.note);
    // Capacity rather than size, since reserved rows take memory too.
    bytes += report.classifiers.capacity() * sizeof(ClassifierStats);
    for (const ClassifierStats& row : report.classifiers) {
        bytes += HeapBytes(row.name);
    }
    return bytes;
}

std::vector<std::string> HistoryFileNames(const ReportHistory& history)
{
    std::vector<std::string> names;
    names.reserve(history.Size());
    std::set<std::string> taken;
    int untimed = 0;
    for (std::size_t i = 0; i < history.Size(); ++i) {
        const ProfileReport& report = history.Report(i);
        std::string stem;
        if (report.capturedAt) {
            stem = HistoryTimeStem(*report.capturedAt);
        }
        if (stem.empty()) {
            // The counter moves only for runs without a usable time, so the first of them is
            // "capture-1" wherever it stands.
            stem = "capture-" + std::to_string(++untimed);
        }
        // A name taken before gets the first free number.
        std::string name = stem;
        // Three runs of one second get the stem, then "-2", then "-3". The set holds names without
        // the extension.
        for (int n = 2; taken.count(name) != 0; ++n) {
            name = stem + "-" + std::to_string(n);
        }
        taken.insert(name);
        names.push_back(name + ".csv");
    }
    return names;
}

std::vector<std::string> ExistingHistoryFiles(const ReportHistory& history, const std::string& folderUtf8)
{
    std::vector<std::string> existing;
    try {
        const std::filesystem::path folder = PathFromUtf8(folderUtf8);
        for (const std::string& name : HistoryFileNames(history)) {
            std::error_code error;
            // symlink_status doesn't follow links, so a link whose target is gone still counts as
            // a taken name.
            if (std::filesystem::exists(std::filesystem::symlink_status(folder / PathFromUtf8(name), error))) {
                existing.push_back(name);
            }
        }
    } catch (const std::exception&) {
        // A folder that can't be named holds nothing to replace; saving says why.
    }
    return existing;
}

HistorySaveResult SaveHistoryFiles(const ReportHistory& history, const std::string& folderUtf8)
{
    HistorySaveResult result;
    try {
        const std::filesystem::path folder = PathFromUtf8(folderUtf8);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            result.message = "The folder \"" + folderUtf8 + "\" doesn't exist.";
            return result;
        }
        const std::vector<std::string> names = HistoryFileNames(history);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string path = Utf8FromPath(folder / PathFromUtf8(names[i]));
            // The note comes from the history, because SetNote changes the run's note and not the
            // report's.
            const ReplaceFileResult saved =
                ReplaceFileContents(path, FormatProfileReportCsv(history.Report(i), history.Note(i)));
            if (!saved.ok) {
                result.message = "Couldn't write \"" + names[i] + "\" in \"" + folderUtf8 + "\".\n\n" + saved.reason;
                return result;
            }
            ++result.written;
        }
    } catch (const std::bad_alloc&) {
        result.message = "Couldn't write into \"" + folderUtf8 + "\".\n\nThere isn't enough memory.";
        return result;
    } catch (const std::exception&) {
        result.message = "Couldn't write into \"" + folderUtf8 + "\".\n\nThe folder's name can't be used.";
        return result;
    }
    // Reached only when no write failed; an empty history also succeeds, with 0 written.
    result.ok = true;
    return result;
}

}  // namespace Orvanta
