#include "report/ReportReader.h"

#include "report/ReportDateLine.h"
#include "report/ReportNumbers.h"
#include "report/ReportPatterns.h"
#include "report/RepeatedRows.h"
#include "report/RunNoteText.h"
#include "report/ReportRows.h"
#include "report/ReportText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Orvanta {

namespace {

using ReportText::IsBlank;
using ReportText::LineReader;
using ReportText::Trim;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The longest piece of the text that a message quotes; longer ones are cut
// (on a character boundary of UTF-8) and marked with "...".
constexpr std::size_t kLongestQuote = 100;

std::string_view QuotablePiece(std::string_view piece, bool& cut)
{
    cut = piece.size() > kLongestQuote;
    if (!cut) {
        return piece;
    }
    std::size_t size = kLongestQuote;
    // Back over the continuation bytes of a character that the cut would split.
    for (int i = 0; i < 3 && size > 0 && (static_cast<unsigned char>(piece[size]) & 0xC0) == 0x80; ++i) {
        --size;
    }
    return piece.substr(0, size);
}

// Reads one report text into a result, step by step from the header line to
// the world counts. The steps that stop the reading when they fail return
// false.
class ReportParser {
public:
    // From `piecesFrom` bytes of rows on, the rows are read in pieces on
    // several threads.
    ReportParser(std::string_view text, std::size_t readInPiecesFrom) : lines(text), piecesFrom(readInPiecesFrom) {}

    // The byte-order mark that Windows editors put in front of UTF-8 text is
    // no part of the report (line 1 stays line 1).
    static std::string_view WithoutByteOrderMark(std::string_view text)
    {
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        return StartsWith(text, mark) ? text.substr(mark.size()) : text;
    }

    ReportParseResult Run()
    {
        if (!ReadHeader()) {
            return std::move(result);
        }
        ReadPreamble();
        if (!ReadColumnHeaders()) {
            return std::move(result);
        }
        ReadRows();
        ReadFooterAndWorldCounts();
        // The engine lists each agent of a classifier holding a 0 on a row of
        // its own; the report shows the one row it meant.
        MergeRepeatedRows(result.report.classifiers, result.report.profileTicks);
        WarnOutsideEngineRanges();
        result.ok = !result.report.classifiers.empty() && result.errors.empty();
        return std::move(result);
    }

private:
    // Records an error made of the pieces, the middle one quoted from the text.
    // Beyond the errors kept only the count grows, and no message is made.
    void AddError(std::int64_t lineNumber, std::string_view before, std::string_view quoted = {},
                  std::string_view after = {})
    {
        if (result.errors.size() >= kKeptReportErrors) {
            ++result.moreErrors;
            return;
        }
        bool cut = false;
        const std::string_view piece = QuotablePiece(quoted, cut);
        std::string message;
        message.reserve(before.size() + piece.size() + 3 + after.size());
        message += before;
        message += piece;
        if (cut) {
            message += "...";
        }
        message += after;
        result.errors.push_back(ReportParseError{ReportText::ClampLineNumber(lineNumber), std::move(message)});
    }

    bool NextLine() { return haveLine = lines.Next(line); }

    void SkipBlankLines()
    {
        while (haveLine && IsBlank(line)) {
            NextLine();
        }
    }

    bool ReadHeader()
    {
        if (!NextLine()) {
            AddError(0, "The report is empty.");
            return false;
        }
        ReportPatterns::HeaderMatch header;
        if (!ReportPatterns::MatchHeader(line, header)) {
            AddError(1, "Expected a header like 'Profile ticks: 1200 Average PACE: 1.0'.");
            return false;
        }
        ReportNumbers::ReadClampedInt32(header.ticks, result.report.profileTicks);
        if (!ReportNumbers::ReadRowReal(header.pace, result.report.averagePace)) {
            AddError(1, "Invalid average PACE value.");
            return false;
        }
        return true;
    }

    // The lines up to the first blank one (skipped) or the column headers (left
    // for the next step).
    void ReadPreamble()
    {
        std::string& preamble = result.report.preamble;
        while (NextLine()) {
            const std::string_view trimmed = Trim(line);
            if (trimmed.empty()) {
                NextLine();
                break;
            }
            if (ReportPatterns::StartsColumnLine(trimmed)) {
                break;
            }
            if (!preamble.empty()) {
                preamble += '\n';
            } else if (lines.Number() == 2) {
                // The line after the header says when the engine wrote the report.
                result.report.capturedAt = ParseReportDateLine(line);
            }
            preamble += line;
        }
    }

    bool ReadColumnHeaders()
    {
        SkipBlankLines();
        if (!haveLine) {
            AddError(lines.Number() + 1, "Missing the CSV column headers.");
            return false;
        }
        if (!ReportPatterns::StartsColumnLine(Trim(line))) {
            AddError(lines.Number(), "The CSV column headers should start with 'Classifier,'.");
            return false;
        }
        NextLine();
        return true;
    }

    // Room for one row per line left, so that the rows aren't moved as the
    // list grows; at most kReservedRows, so that a text of empty lines doesn't
    // claim memory for rows it will never have.
    void ReserveRows()
    {
        constexpr std::size_t kReservedRows = std::size_t{1} << 20;
        const std::string_view rest = lines.Rest();
        const auto feeds = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n'));
        // The first of several pieces holds the rows of all of them in the end:
        // the pieces are about the same size, so they have about as many lines.
        const std::size_t rows = (feeds + 1) * piecesAlike + (piecesAlike > 1 ? (feeds + 1) * piecesAlike / 32 : 0);
        result.report.classifiers.reserve(std::min(rows, kReservedRows));
    }

    // Rows up to a blank line (skipped) or a footer line (left for the footer).
    void ReadRows()
    {
        if (haveLine && lines.Text().size() - lines.LineStart() >= piecesFrom) {
            ReadRowsInPieces();
            return;
        }
        ReserveRows();
        ReadRowsHere();
    }

    void ReadRowsHere()
    {
        for (; haveLine; NextLine()) {
            const std::string_view trimmed = Trim(line);
            if (trimmed.empty()) {
                rowsEnded = true;
                resumeAt = lines.NextStart();
                resumeNumber = lines.Number();
                NextLine();
                return;
            }
            if (ReportPatterns::StartsFooter(trimmed)) {
                rowsEnded = true;
                resumeAt = lines.LineStart();
                resumeNumber = lines.Number() - 1;
                return;
            }
            ReadRow();
            lastRowLine = lines.Number();
            lastRowEnded = lines.LineEnded();
        }
    }

    // The rows of a piece of whole lines, read as if they were all the rows.
    void ReadRowsOfPiece()
    {
        if (NextLine()) {
            ReserveRows();
            ReadRowsHere();
        }
    }

    // The rest of the text split at line ends into up to kPieces pieces whose
    // rows are read at once, one piece on this thread and the others on their
    // own, then put together in order: the same rows, errors (with the first
    // kept ones the same) and warnings as reading them one after the other. A
    // piece after the one in which the rows end is read in vain.
    void ReadRowsInPieces()
    {
        constexpr std::size_t kPieces = 4;
        const std::string_view text = lines.Text();
        const std::size_t start = lines.LineStart();
        const std::string_view rest = text.substr(start);
        std::vector<std::size_t> bounds{0};
        for (std::size_t k = 1; k < kPieces; ++k) {
            const std::size_t feed = rest.find('\n', std::max(bounds.back(), k * (rest.size() / kPieces)));
            if (feed == std::string_view::npos || feed + 1 >= rest.size()) {
                break;
            }
            bounds.push_back(feed + 1);
        }
        bounds.push_back(rest.size());

        std::vector<std::unique_ptr<ReportParser>> pieces;
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            pieces.push_back(std::make_unique<ReportParser>(rest.substr(bounds[i], bounds[i + 1] - bounds[i]),
                                                            std::numeric_limits<std::size_t>::max()));
        }
        pieces[0]->piecesAlike = pieces.size();
        RunPieces(pieces);

        // The pieces up to the one in which the rows end.
        std::size_t used = 0;
        std::size_t rowCount = 0;
        while (used < pieces.size()) {
            rowCount += pieces[used]->result.report.classifiers.size();
            if (pieces[used++]->rowsEnded) {
                break;
            }
        }
        std::vector<ClassifierStats>& rows = result.report.classifiers;
        rows = std::move(pieces[0]->result.report.classifiers);
        rows.reserve(rowCount);  // usually room enough already
        std::int64_t lineBase = lines.Number() - 1;
        for (std::size_t i = 0; i < used; ++i) {
            ReportParser& piece = *pieces[i];
            if (i > 0) {
                std::vector<ClassifierStats>& pieceRows = piece.result.report.classifiers;
                rows.insert(rows.end(), std::make_move_iterator(pieceRows.begin()),
                            std::make_move_iterator(pieceRows.end()));
                pieceRows = std::vector<ClassifierStats>();
            }
            for (ReportParseError& error : piece.result.errors) {
                if (result.errors.size() >= kKeptReportErrors) {
                    ++result.moreErrors;
                } else {
                    error.line = ReportText::ClampLineNumber(lineBase + error.line);
                    result.errors.push_back(std::move(error));
                }
            }
            result.moreErrors += piece.result.moreErrors;
            if (piece.lastRowLine > 0) {
                lastRowLine = lineBase + piece.lastRowLine;
                lastRowEnded = piece.lastRowEnded;
            }
            if (piece.rowsEnded) {
                lines.Resume(start + bounds[i] + piece.resumeAt, lineBase + piece.resumeNumber);
                NextLine();
                return;
            }
            lineBase += piece.lines.Number();
        }
        lines.Resume(text.size(), lineBase);
        NextLine();
    }

    // Reads every piece, the first on this thread. A piece whose thread can't
    // be started is read here too, and so are all of them when they are too
    // small to be worth a thread each (tests split even tiny texts, and a
    // thread's start costs as much as reading many kilobytes, far more under
    // Wine). A piece that runs out of memory makes the whole reading do so.
    static void RunPieces(std::vector<std::unique_ptr<ReportParser>>& pieces)
    {
        constexpr std::size_t kThreadFrom = std::size_t{256} << 10;
        const bool ownThreads = pieces.size() > 1 && pieces[1]->lines.Text().size() >= kThreadFrom;
        std::vector<char> outOfMemory(pieces.size(), 0);
        const auto read = [&](std::size_t i) {
            try {
                pieces[i]->ReadRowsOfPiece();
            } catch (const std::bad_alloc&) {
                outOfMemory[i] = 1;
            } catch (const std::length_error&) {
                outOfMemory[i] = 1;
            }
        };
        std::vector<char> readHere(pieces.size(), 0);
        {
            std::vector<std::thread> threads;
            threads.reserve(pieces.size());
            const auto joinAll = [&threads] {
                for (std::thread& thread : threads) {
                    thread.join();
                }
            };
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                if (!ownThreads) {
                    readHere[i] = 1;
                    continue;
                }
                try {
                    threads.emplace_back(read, i);
                } catch (const std::exception&) {
                    readHere[i] = 1;  // no thread for it (the system's limit, or no memory)
                }
            }
            read(0);
            joinAll();
        }
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (readHere[i] != 0) {
                read(i);
            }
        }
        if (std::find(outOfMemory.begin(), outOfMemory.end(), 1) != outOfMemory.end()) {
            throw std::bad_alloc();
        }
    }

    void ReadRow()
    {
        // The last four fields are the numbers; everything before the fourth
        // comma from the end is the classifier, which may itself hold commas.
        std::array<std::size_t, 4> commas{};  // commas[0] is the last one
        const std::size_t found = ReportText::FindLastCommas(line, commas.data(), commas.size());
        if (found < commas.size()) {
            const char count = static_cast<char>('1' + found);  // 1 to 4
            AddError(lines.Number(), "This row has ", std::string_view(&count, 1), " fields. It needs at least 5.");
            return;
        }
        std::vector<ClassifierStats>& rows = result.report.classifiers;
        if (ReportRows::ReadUsualRow(line, commas.data(), rows.emplace_back())) {
            return;
        }
        rows.pop_back();

        // The classifier keeps its text as written, commas and blanks inside a
        // name included; only its ends are trimmed.
        const std::string_view classifierText = Trim(line.substr(0, commas[3]));

        Classifier key;
        ReportPatterns::ClassifierMatch classifier;
        if (!ReportPatterns::MatchClassifier(classifierText, classifier) ||
            !ReportNumbers::ReadDigitsInt32(classifier.family, key.family) ||
            !ReportNumbers::ReadDigitsInt32(classifier.genus, key.genus) ||
            !ReportNumbers::ReadDigitsInt32(classifier.species, key.species)) {
            AddError(lines.Number(), "Invalid classifier '", classifierText,
                     "'. Expected family, genus, and species numbers.");
            return;
        }

        const auto field = [&](std::size_t index) {
            // index 0 is the updates field, 3 the last one
            const std::size_t begin = commas[3 - index] + 1;
            const std::size_t stop = index == 3 ? line.size() : commas[2 - index];
            return Trim(line.substr(begin, stop - begin));
        };
        std::int32_t updates = 0;
        double updatesPerTick = 0.0;
        double timePerUpdate = 0.0;
        double timePerTick = 0.0;
        if (!ReportNumbers::ReadClampedInt32(field(0), updates) ||
            !ReportNumbers::ReadRowReal(field(1), updatesPerTick) ||
            !ReportNumbers::ReadRowReal(field(2), timePerUpdate) ||
            !ReportNumbers::ReadRowReal(field(3), timePerTick)) {
            AddError(lines.Number(), "This row contains an invalid number.");
            return;
        }

        ClassifierStats& row = result.report.classifiers.emplace_back();
        row.classifier = key;
        if (classifier.name) {
            row.name.assign(classifier.name->data(), classifier.name->size());
        }
        row.totalUpdates = updates;
        row.updatesPerTick = updatesPerTick;
        row.timePerUpdate = timePerUpdate;
        row.timePerTick = timePerTick;
    }

    void ReadFooterAndWorldCounts()
    {
        ProfileReport& report = result.report;
        SkipBlankLines();
        if (!haveLine) {
            result.warnings.emplace_back("missing 'Total average time spent on agent updates' footer");
            // A text that stops in the middle of its last row, without the line
            // feed the engine ends every row with, has probably been cut off;
            // that row's last number may be cut short too.
            if (lastRowLine == lines.Number() && !lastRowEnded) {
                result.warnings.push_back("the last row (line " + std::to_string(lastRowLine) +
                                          ") has no line end and no footer follows: the report may have been "
                                          "cut short");
            }
            double total = 0.0;
            for (const ClassifierStats& row : report.classifiers) {
                total += row.timePerTick;
            }
            report.totalAgentTime = total;
            return;
        }
        std::string_view total;
        if (!ReportPatterns::MatchFooter(line, total)) {
            AddError(lines.Number(), "Expected 'Total average time spent on agent updates:' followed by a number.");
        } else if (!ReportNumbers::ReadRowReal(total, report.totalAgentTime)) {
            AddError(lines.Number(), "Invalid total for average agent update time.");
        }
        NextLine();
        SkipBlankLines();
        if (haveLine && ReadWorldCounts()) {
            NextLine();
            SkipBlankLines();
        }
        // The lines a saved report may hold after the world counts, in any
        // order; other lines are left alone.
        while (haveLine) {
            if (!IsBlank(line)) {
                ReadLineAfterRows();
            }
            NextLine();
        }
    }

    void ReadLineAfterRows()
    {
        const std::string_view trimmed = Trim(line);
        constexpr std::string_view reasonLabel = "Capture reason:";
        if (StartsWith(trimmed, reasonLabel)) {
            // Control characters read as blanks, as the writer writes them.
            std::string reason(trimmed.substr(reasonLabel.size()));
            for (char& c : reason) {
                if (static_cast<unsigned char>(c) < 0x20) {
                    c = ' ';
                }
            }
            result.report.captureReason = std::string(Trim(reason));
            return;
        }
        constexpr std::string_view noteLabel = "Note:";
        if (StartsWith(trimmed, noteLabel)) {
            result.report.note = DecodeNoteText(Trim(trimmed.substr(noteLabel.size())));
            return;
        }
        if (StartsWith(trimmed, "Engine rows:")) {
            ReadEngineRows();
            return;
        }
        ReadPerRowCount("Agents at start:", 0, [](ClassifierStats& row, std::int32_t v) { row.agentsAtStart = v; });
        ReadPerRowCount("Died during capture:", 0, [](ClassifierStats& row, std::int32_t v) { row.agentsDied = v; });
        ReadPerRowCount("Born during capture:", 0, [](ClassifierStats& row, std::int32_t v) { row.agentsBorn = v; });
        ReadPerRowCount("Counted by id:", 0, [](ClassifierStats& row, std::int32_t v) { row.turnoverExact = v != 0; });
    }

    // A line of one count per row after `label`; an empty field leaves the row as it is.
    template <typename Store>
    void ReadPerRowCount(std::string_view label, std::int32_t least, Store store)
    {
        const std::string_view trimmed = Trim(line);
        if (!StartsWith(trimmed, label)) {
            return;
        }
        const std::string_view fields = trimmed.substr(label.size());
        std::vector<ClassifierStats>& rows = result.report.classifiers;
        const auto fieldCount = static_cast<std::size_t>(std::count(fields.begin(), fields.end(), ',')) + 1;
        if (fieldCount != rows.size()) {
            AddError(lines.Number(), "Expected one figure per classifier row after '", label, "'.");
            return;
        }
        std::size_t index = 0;
        bool failed = false;
        ReportText::ForEachField(fields, [&](std::string_view field) {
            ClassifierStats& row = rows[index++];
            if (failed || field.empty()) {
                return;
            }
            std::int32_t count = 0;
            if (!ReportNumbers::ReadWorldCount(field, count) || count < least) {
                AddError(lines.Number(), "Invalid figure '", field, "'.");
                failed = true;
                return;
            }
            store(row, count);
        });
    }

    // Rows outside the engine's ranges can't come from the engine; they are
    // read, and named in a warning (the first few of them).
    void WarnOutsideEngineRanges()
    {
        constexpr std::size_t kNamed = 10;
        std::size_t outside = 0;
        for (const ClassifierStats& row : result.report.classifiers) {
            if (!IsWithinEngineRanges(row.classifier) && outside++ < kNamed) {
                result.warnings.push_back(OutOfRangeWarning(row.classifier));
            }
        }
        if (outside > kNamed) {
            result.warnings.push_back(std::to_string(outside - kNamed) +
                                      " more classifiers are outside the engine's ranges");
        }
    }

    // The "Engine rows:" line of a saved report: how many rows the engine
    // listed for each row, one field per row; an empty field is 1.
    void ReadEngineRows()
    {
        constexpr std::string_view label = "Engine rows:";
        const std::string_view trimmed = Trim(line);
        const std::string_view fields = trimmed.substr(label.size());
        std::vector<ClassifierStats>& rows = result.report.classifiers;
        const auto fieldCount = static_cast<std::size_t>(std::count(fields.begin(), fields.end(), ',')) + 1;
        if (fieldCount != rows.size()) {
            AddError(lines.Number(), "Expected one engine row count per classifier row.");
            return;
        }
        std::size_t index = 0;
        bool failed = false;
        ReportText::ForEachField(fields, [&](std::string_view field) {
            ClassifierStats& row = rows[index++];
            if (failed || field.empty()) {
                return;
            }
            std::int32_t count = 0;
            if (!ReportNumbers::ReadWorldCount(field, count) || count < 1) {
                AddError(lines.Number(), "Invalid engine row count '", field, "'.");
                failed = true;
                return;
            }
            row.engineRows = count;
        });
    }

    // True when the line is an "In world:" line (read, or in error).
    bool ReadWorldCounts()
    {
        constexpr std::string_view label = "In world:";
        const std::string_view trimmed = Trim(line);
        if (!StartsWith(trimmed, label)) {
            return false;
        }
        const std::string_view counts = trimmed.substr(label.size());
        std::vector<ClassifierStats>& rows = result.report.classifiers;

        const auto fieldCount = static_cast<std::size_t>(std::count(counts.begin(), counts.end(), ',')) + 1;
        if (fieldCount != rows.size()) {
            AddError(lines.Number(), "Expected one world count per classifier row.");
            return true;
        }
        std::size_t index = 0;
        bool failed = false;
        ReportText::ForEachField(counts, [&](std::string_view field) {
            ClassifierStats& row = rows[index++];
            if (failed || field.empty()) {
                return;
            }
            std::int32_t count = 0;
            if (!ReportNumbers::ReadWorldCount(field, count)) {
                AddError(lines.Number(), "Invalid world count '", field, "'.");
                failed = true;
                return;
            }
            row.worldCount = count;
        });
        return true;
    }

    LineReader lines;
    std::string_view line;
    bool haveLine = false;
    std::size_t piecesFrom;
    std::size_t piecesAlike = 1;   // for the first piece: how many pieces of its size its rows will make room for
    std::int64_t lastRowLine = 0;  // the line of the last row read, 0 before one
    bool lastRowEnded = false;
    // Whether the rows ended at a blank or footer line, and where the lines
    // after the rows start (the footer line, or the line after the blank one),
    // with the number of the line before that.
    bool rowsEnded = false;
    std::size_t resumeAt = 0;
    std::int64_t resumeNumber = 0;
    ReportParseResult result;
};

}  // namespace

ReportParseResult ParseProfileReportInPieces(std::string_view text, std::size_t piecesFrom)
{
    // A text too large for the memory left fails here, with the memory that the
    // reading took given back, and never escapes as an exception.
    try {
        return ReportParser(ReportParser::WithoutByteOrderMark(text), piecesFrom).Run();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    ReportParseResult result;
    result.errors.push_back(ReportParseError{0, "There isn't enough memory to read the report."});
    return result;
}

ReportParseResult ParseProfileReport(std::string_view text)
{
    // Rows of a few megabytes and more are read in pieces; below that, starting
    // threads would cost more than it saves.
    constexpr std::size_t kPiecesFrom = std::size_t{4} << 20;
    static const bool severalProcessors = std::thread::hardware_concurrency() > 1;
    return ParseProfileReportInPieces(text, severalProcessors ? kPiecesFrom : std::numeric_limits<std::size_t>::max());
}

}  // namespace Orvanta
