/*
 * Keeps a history in a folder as one CSV file per run plus a tab-separated index of capture times,
 * worlds and notes. Reading lists the run files, loads the index, parses each CSV, lets the index
 * entry override fields of the report and finally sorts the runs by time. A damaged index or run
 * file is noted in the result while the other runs still load. FormatHistoryIndex and
 * ParseHistoryIndex have to agree on the order of the fields. Functions that change the folder
 * report failures as a FileResult.
 */
#include "report/ReportHistoryStore.h"

#include "platform/FilePath.h"
#include "platform/ReplaceFile.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "report/RunNoteText.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace Orvanta {

namespace {

// 16 << 20 is 16,777,216 bytes; a larger index is refused before memory is reserved for it.
constexpr std::size_t kLargestIndex = std::size_t{16} << 20;

bool IsRunFileName(const std::string& name)
{
    const std::string prefix = "capture-";
    const std::string suffix = ".csv";
    // The comparison is strict, so something has to stand between prefix and suffix:
    // "capture-.csv" is no run file.
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The index's worlds by file name; false when a line can't be read.
bool ReadIndex(const std::filesystem::path& path, std::map<std::string, HistoryIndexEntry>& entries)
{
    std::error_code error;
    // No index is not damage: the map stays empty and ReadHistoryFolder uses the file names as
    // sources.
    if (!std::filesystem::exists(path, error)) {
        return true;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kLargestIndex) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return false;
    }
    std::vector<HistoryIndexEntry> parsed;
    const bool whole = ParseHistoryIndex(text, parsed);
    for (HistoryIndexEntry& entry : parsed) {
        // Lines that could be read are kept even when others were damaged, and a later line for
        // the same file replaces an earlier one. The entry is moved only in the assignment, after
        // its name has served as the key.
        entries[entry.fileName] = std::move(entry);
    }
    return whole;
}

// Tabs and line breaks separate fields and lines in the index, so inside a world's name they
// become spaces. This can't be undone on reading.
std::string OneLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line;
}

}  // namespace

bool ParseHistoryIndex(std::string_view text, std::vector<HistoryIndexEntry>& entries)
{
    bool whole = true;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(from, end - from);
        // After a last line without a newline this is one past the end, which ends the loop.
        from = end + 1;
        // Accepts lines that end in CR LF as well.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const std::size_t tab = line.find('\t');
        // Without a first tab the search is skipped: npos + 1 wraps to 0 and would search the line
        // from its start.
        const std::size_t secondTab = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
        HistoryIndexEntry entry;
        entry.fileName = std::string(line.substr(0, tab));
        // A line needs two tabs and a run file's name. A bad one is skipped and marks the index as
        // not whole, but parsing goes on.
        if (secondTab == std::string_view::npos || !IsRunFileName(entry.fileName)) {
            whole = false;
            continue;
        }
        const std::string_view time = line.substr(tab + 1, secondTab - tab - 1);
        // An empty time field is valid and leaves the run without a capture time.
        if (!time.empty()) {
            std::int64_t ms = 0;
            // The number has to fill the whole field: for "12x" the parse stops at the x, and the
            // line is refused.
            const auto [stop, problem] = std::from_chars(time.data(), time.data() + time.size(), ms);
            // Years 1970 to 9999 in milliseconds; anything else is damage.
            if (problem != std::errc() || stop != time.data() + time.size() || ms < 0 || ms > 253402300799999) {
                whole = false;
                continue;
            }
            entry.capturedAt = CaptureTime(std::chrono::milliseconds(ms));
        }
        const std::string_view rest = line.substr(secondTab + 1);
        // The third tab is optional. Without it the note stays absent, and ReadHistoryFolder then
        // keeps the one from the CSV.
        const std::size_t noteTab = rest.find('\t');
        entry.world = std::string(rest.substr(0, noteTab));
        if (noteTab != std::string_view::npos) {
            entry.note = DecodeNoteText(rest.substr(noteTab + 1));
        }
        entries.push_back(std::move(entry));
    }
    return whole;
}

HistoryFolderRead ReadHistoryFolder(const std::string& folderUtf8)
{
    HistoryFolderRead read;
    std::vector<std::string> names;
    std::filesystem::path folder;
    try {
        folder = PathFromUtf8(folderUtf8);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            read.message = "The folder \"" + folderUtf8 + "\" doesn't exist.";
            return read;
        }
        // The error_code forms report a failed listing through error instead of throwing. A failed
        // increment ends the loop, and the check below turns it into the message.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = Utf8FromPath(it->path().filename());
            if (IsRunFileName(name) && it->is_regular_file(error)) {
                names.push_back(name);
            }
        }
        if (error) {
            read.message = "Couldn't look through the folder \"" + folderUtf8 + "\".\n\n" + error.message();
            return read;
        }
    } catch (const std::exception&) {
        read.message = "Couldn't look through the folder \"" + folderUtf8 + "\".";
        return read;
    }
    // Directory order is unspecified; sorting gives the failures, and runs with equal times, a
    // fixed order.
    std::sort(names.begin(), names.end());

    std::map<std::string, HistoryIndexEntry> index;
    // A damaged index doesn't stop the reading, and the entries that could be parsed still apply
    // below.
    if (!ReadIndex(folder / kHistoryIndexName, index)) {
        read.indexDamaged = true;
        read.failures.push_back(std::string(kHistoryIndexName) + ": the list of the runs' worlds is damaged.");
    }
    for (const std::string& name : names) {
        ReportParseResult result = ReadProfileReportFile(Utf8FromPath(folder / PathFromUtf8(name)));
        if (!result.ok) {
            const ReportParseError first = result.errors.empty() ? ReportParseError{} : result.errors.front();
            read.failures.push_back(name + (first.line > 0 ? ": line " + std::to_string(first.line) : std::string()) +
                                    ": " + first.message);
            continue;
        }
        if (const auto entry = index.find(name); entry != index.end()) {
            // The index wins over what the CSV gave, but an absent time or note leaves the
            // report's value in place.
            result.report.source = entry->second.world;
            if (entry->second.capturedAt) {
                result.report.capturedAt = entry->second.capturedAt;
                // The time now comes from the index, so it no longer counts as the file's own.
                result.report.capturedAtIsFileTime = false;
            }
            if (entry->second.note) {
                result.report.note = *entry->second.note;
            }
        } else {
            result.report.source = name;
        }
        read.runs.push_back(HistoryFolderRun{name, std::move(result.report)});
    }
    // By capture time (the names already order runs of one second); runs
    // without a time after those with one.
    std::stable_sort(read.runs.begin(), read.runs.end(), [](const HistoryFolderRun& a, const HistoryFolderRun& b) {
        if (a.report.capturedAt.has_value() != b.report.capturedAt.has_value()) {
            return a.report.capturedAt.has_value();
        }
        // Both runs have a time here or neither has. Without times this is false both ways, so
        // they compare equal and keep their order by name.
        return a.report.capturedAt && *a.report.capturedAt < *b.report.capturedAt;
    });
    read.ok = true;
    return read;
}

// The taken names include ".csv", so the number goes before the extension: "capture-untimed.csv",
// then "capture-untimed-2.csv". The result isn't added to the set, so the caller has to do that
// before asking for another.
std::string NewHistoryFileName(const ProfileReport& report, const std::set<std::string>& taken)
{
    std::string stem = report.capturedAt ? HistoryTimeStem(*report.capturedAt) : std::string();
    if (stem.empty()) {
        stem = "capture-untimed";
    }
    std::string name = stem + ".csv";
    for (int n = 2; taken.count(name) != 0; ++n) {
        name = stem + "-" + std::to_string(n) + ".csv";
    }
    return name;
}

std::string FormatHistoryIndex(const std::vector<HistoryIndexEntry>& runs)
{
    std::string text;
    for (const HistoryIndexEntry& run : runs) {
        text += run.fileName + "\t";
        if (run.capturedAt) {
            text += std::to_string(run.capturedAt->time_since_epoch().count());
        }
        text += "\t" + OneLine(run.world);
        // A run without a note gets no third tab, which the parser reads back as an absent note.
        if (run.note) {
            text += "\t" + EncodeNoteText(*run.note);
        }
        text += "\n";
    }
    return text;
}

// Writes the report's own note; the other form takes one that was set separately.
FileResult WriteHistoryRun(const std::string& folderUtf8, const std::string& fileName, const ProfileReport& report)
{
    return WriteHistoryRun(folderUtf8, fileName, report, report.note);
}

FileResult WriteHistoryRun(const std::string& folderUtf8, const std::string& fileName, const ProfileReport& report,
                           std::string_view note)
{
    try {
        const std::filesystem::path folder = PathFromUtf8(folderUtf8);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // The error is tested rather than the return value, which is also false when the folder
        // already exists.
        if (error) {
            return FileResult{false, "Couldn't make the folder \"" + folderUtf8 + "\": " + error.message() + "."};
        }
        return ReplaceFileContents(Utf8FromPath(folder / PathFromUtf8(fileName)), FormatProfileReportCsv(report, note));
    } catch (const std::exception&) {
        return FileResult{false, "Couldn't write \"" + fileName + "\"."};
    }
}

FileResult WriteHistoryIndex(const std::string& folderUtf8, const std::vector<HistoryIndexEntry>& runs)
{
    try {
        return ReplaceFileContents(Utf8FromPath(PathFromUtf8(folderUtf8) / kHistoryIndexName),
                                   FormatHistoryIndex(runs));
    } catch (const std::exception&) {
        return FileResult{false, "Couldn't write the list of runs."};
    }
}

FileResult RemoveHistoryRun(const std::string& folderUtf8, const std::string& fileName)
{
    try {
        std::error_code error;
        // Removing a file that isn't there sets no error, so it counts as success.
        std::filesystem::remove(PathFromUtf8(folderUtf8) / PathFromUtf8(fileName), error);
        if (error) {
            return FileResult{false, "Couldn't remove \"" + fileName + "\": " + error.message() + "."};
        }
        return FileResult{true, {}};
    } catch (const std::exception&) {
        return FileResult{false, "Couldn't remove \"" + fileName + "\"."};
    }
}

}  // namespace Orvanta
