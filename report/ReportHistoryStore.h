#pragma once

#include "platform/FileResult.h"
#include "report/ProfileReport.h"
#include "report/ReportHistory.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A history kept in a folder, one CSV file per run as Save history writes
// them ("capture-YYYY-MM-DD_HH-MM-SS.csv"), and reading such a folder back.
// The program keeps its own history this way beside its settings, with an
// index of the runs' worlds ("runs.txt": one line per run, its file name, a
// tab, its capture time in milliseconds since 1970 (or nothing), a tab and its
// world, and after another tab its note as the note line of a report holds
// it), which a CSV file doesn't always hold. The index's note is the run's
// latest: a note edited later rewrites the index, not the run's file.

namespace Orvanta {

inline constexpr const char* kHistoryIndexName = "runs.txt";

struct HistoryIndexEntry {
    std::string fileName;
    std::optional<CaptureTime> capturedAt;
    std::string world;
    // The run's note; none: the index doesn't say (the file's own holds).
    std::optional<std::string> note;
};

struct HistoryFolderRun {
    std::string fileName;
    ProfileReport report;
};

struct HistoryFolderRead {
    bool ok = false;                     // the folder could be looked through
    std::string message;                 // why not (English)
    std::vector<HistoryFolderRun> runs;  // by capture time, runs without one last
    // One sentence per file that holds a run but couldn't be read
    // ("capture-x.csv: line 3: ..."), and for a damaged index; those files are
    // left as they are.
    std::vector<std::string> failures;
    bool indexDamaged = false;  // the index had lines that can't be read
};

// Reads every "capture-*.csv" file of the folder (UTF-8 path). A run's world
// and capture time come from the index when it names the file; else the
// world is the file's name, as for a report opened by itself, and the time
// the report's own.
HistoryFolderRead ReadHistoryFolder(const std::string& folderUtf8);

// A file name for the run that none of taken holds: as HistoryFileNames names
// it, by its local capture time, with "-2", "-3"... when taken.
std::string NewHistoryFileName(const ProfileReport& report, const std::set<std::string>& taken);

// The entries of an index's text, by file name; false when a line can't be
// read (such lines are skipped, the others kept). A file named twice keeps
// its last line.
bool ParseHistoryIndex(std::string_view text, std::vector<HistoryIndexEntry>& entries);

// The index's text for the runs, in order. Tabs and line ends in a world
// become blanks.
std::string FormatHistoryIndex(const std::vector<HistoryIndexEntry>& runs);

// Writes one run into the folder (made first when missing) under its name,
// safely replacing an earlier file of that name.
FileResult WriteHistoryRun(const std::string& folderUtf8, const std::string& fileName, const ProfileReport& report);
// The same with the run's note in place of the report's own.
FileResult WriteHistoryRun(const std::string& folderUtf8, const std::string& fileName, const ProfileReport& report,
                           std::string_view note);

// Writes the index safely.
FileResult WriteHistoryIndex(const std::string& folderUtf8, const std::vector<HistoryIndexEntry>& runs);

// Removes a run's file from the folder; a file that is gone already is no fault.
FileResult RemoveHistoryRun(const std::string& folderUtf8, const std::string& fileName);

}  // namespace Orvanta
