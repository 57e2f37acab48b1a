/*
 * Parses a report text into a ProfileReport with numbered errors and warnings. Parse splits the
 * text into lines and moves one index forward through header, preamble, column headers, rows,
 * footer and world counts, so a section begins where the one before it stopped. Patterns settle
 * the shape of a line; the Read functions turn the captured text into values and refuse what
 * doesn't fit. A broken header or column line ends the parse, while a broken row is recorded and
 * skipped.
 */
#pragma once

// A plain reader of the profile report text, written as directly as possible
// from the grammar: one std::regex per line pattern, std::strtod and
// std::strtoll for the numbers, std::string copies everywhere. It serves as the
// reference that the product's hand-written reader is checked against, and as
// the baseline of the reader's benchmark. It is not part of the product: its
// regular expressions recurse once per character, so very long lines exhaust
// the stack, and its numbers need the C library's locale to be "C" (as it is
// when a program starts).

#include "report/ProfileReport.h"
#include "report/RepeatedRows.h"
#include "report/ReportLabels.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

namespace ReferenceReader {

// Compiles an ECMAScript pattern under the classic locale, which gives \s its
// six characters.
inline std::regex Compile(const char* pattern)
{
    // The locale must be set before the pattern: imbue leaves a regex that matches nothing until
    // assign gives it one.
    std::regex regex;
    regex.imbue(std::locale::classic());
    regex.assign(pattern, std::regex::ECMAScript);
    return regex;
}

// Each pattern is compiled once, on first use.
// The label alternatives of every edition and form, as a group that captures
// nothing.
inline std::string AnyOf(const std::vector<std::string>& labels)
{
    // The labels "a.b" and "c" give (?:a\.b|c). Capturing nothing keeps the numbers as groups 1
    // and 2 of the patterns built from it, however many labels there are.
    std::string group = "(?:";
    for (const std::string& label : labels) {
        if (group.size() > 3)
            group += '|';
        for (char c : label) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
                group += '\\';
            group += c;
        }
    }
    return group + ")";
}

// A header or footer number: the plain class, or a value that isn't finite in
// the forms a row's real field takes.
inline constexpr const char* kNumber =
    R"(([-+0-9.eE]+|[-+]?(?:1\.#(?:IND|INF|QNAN|SNAN)0*|[iI][nN][fF](?:[iI][nN][iI][tT][yY])?|[nN][aA][nN](?:\([0-9A-Za-z_]*\))?)))";

// Group 1 is the ticks, group 2 the pace. The number class is looser than a number: "1.4.2" passes
// here and is refused later by ReadRowReal, which is how a bad value gets a message other than the
// one for a bad header.
inline const std::regex& HeaderPattern()
{
    static const std::regex pattern = [] {
        const ReportLabels::Forms& labels = ReportLabels::AcceptedForms();
        const std::string text = R"(^\s*)" + AnyOf(labels.ticks) + R"(:\s*([0-9]+)\s+)" + AnyOf(labels.pace) +
                                 R"(:\s*)" + kNumber + R"(\s*$)";
        return Compile(text.c_str());
    }();
    return pattern;
}

inline const std::regex& ClassifierPattern()
{
    // The name group is greedy and runs to the last parenthesis, so "2 10 1 (Egg (old))" is named
    // "Egg (old)".
    static const std::regex pattern = Compile(R"(^\s*([0-9]+)\s+([0-9]+)\s+([0-9]+)(?:\s*\((.*)\))?\s*$)");
    return pattern;
}

inline const std::regex& FooterPattern()
{
    static const std::regex pattern = [] {
        const std::string text =
            R"(^\s*)" + AnyOf(ReportLabels::AcceptedForms().total) + R"(:\s*)" + kNumber + R"(\s*$)";
        return Compile(text.c_str());
    }();
    return pattern;
}

inline const std::regex& WindowsSpecialPattern()
{
    static const std::regex pattern = Compile(R"(^([-+]?)1\.#(IND|INF|QNAN|SNAN)0*$)");
    return pattern;
}

inline const std::regex& WorldCountPattern()
{
    // The minus sign is let through here, but ReadWorldCount then refuses values below zero.
    static const std::regex pattern = Compile(R"(^-?[0-9]+$)");
    return pattern;
}

// These are the same six characters that \s matches in the patterns, so trimming and matching
// agree on what a space is. Bytes of UTF-8 characters beyond ASCII are not spaces.
inline bool IsSpace(char c)
{
    return std::isspace(c, std::locale::classic());
}

inline std::string Trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// compare clips the range to the text's length, so a text shorter than the prefix is just unequal.
inline bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Both "\n" and "\r\n" end a line, and a line end at the very end adds no empty line: "a\r\nb\n"
// gives "a" and "b". An empty text gives no lines at all.
inline std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }
    return lines;
}

// There is one more field than there are commas, and empty fields are kept, so positions still
// line up with the rows: "24,,0" gives three fields. Quotes have no special meaning.
inline std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::string current;
    for (char c : text) {
        if (c == ',') {
            fields.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    fields.push_back(Trim(current));
    return fields;
}

inline std::int32_t Clamp(long long value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// strtod skips leading spaces; after the number only spaces may follow. On failure value is left
// as it was.
inline bool ReadReal(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    const double read = std::strtod(begin, &end);
    if (end == begin)
        return false;
    // The end comes from the string's size, not its terminator, so a zero byte inside the text is
    // refused like other stray characters.
    for (const char* p = end; p < begin + text.size(); ++p) {
        if (!IsSpace(*p))
            return false;
    }
    value = read;
    return true;
}

// strtod stops at the '#' of "1.#INF", so ReadReal fails and the Windows forms get their turn.
// IND, QNAN and SNAN all become a quiet NaN; "-1.#INF" becomes minus infinity.
inline bool ReadRowReal(const std::string& text, double& value)
{
    if (ReadReal(text, value))
        return true;
    std::smatch match;
    const std::string trimmed = Trim(text);
    if (!std::regex_match(trimmed, match, WindowsSpecialPattern()))
        return false;
    const bool isInfinity = match[2] == "INF";
    const double magnitude =
        isInfinity ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    value = match[1] == "-" ? -magnitude : magnitude;
    return true;
}

// Unlike ReadDigits, this limits a number that is too large instead of refusing it: 3000000000
// becomes 2147483647. "12.5" fails, as ".5" is left over.
inline bool ReadInteger(const std::string& text, std::int32_t& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(begin, &end, 10);
    if (end == begin)
        return false;
    for (const char* p = end; p < begin + text.size(); ++p) {
        if (!IsSpace(*p))
            return false;
    }
    value = Clamp(read);
    return true;
}

// Expects nothing but digits, which ClassifierPattern ensures, so it doesn't look for leftovers. A
// number above 2147483647 makes the row's classifier invalid.
inline bool ReadDigits(const std::string& digits, std::int32_t& value)
{
    errno = 0;
    const long long read = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || read > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(read);
    return true;
}

// The text must already be trimmed, since the pattern allows no spaces.
inline bool ReadWorldCount(const std::string& text, std::int32_t& value)
{
    if (!std::regex_match(text, WorldCountPattern()))
        return false;
    errno = 0;
    const long long read = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || read < 0 || read > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(read);
    return true;
}

// The comma is part of the test, so a preamble line such as "Classifier notes" doesn't end the
// preamble.
inline bool StartsColumnLine(const std::string& trimmed)
{
    for (const std::string& label : ReportLabels::AcceptedForms().firstColumn) {
        if (StartsWith(trimmed, label + ","))
            return true;
    }
    return false;
}

// Only the start is compared, so a footer with a damaged number still ends the rows and gets the
// footer's error, not a row's.
inline bool StartsFooter(const std::string& trimmed)
{
    for (const std::string& start : ReportLabels::AcceptedForms().footerStart) {
        if (StartsWith(trimmed, start))
            return true;
    }
    return false;
}

// A piece of the text as a message quotes it: at most 100 bytes, cut before a
// character of UTF-8 that would be split, and marked with "..." when cut.
inline std::string Quote(const std::string& piece)
{
    if (piece.size() <= 100)
        return piece;
    std::size_t size = 100;
    // A UTF-8 character has at most three bytes after its first, hence three steps. If one fills
    // bytes 99 to 101, byte 100 is a continuation byte and the cut moves back to 99.
    for (int i = 0; i < 3 && (static_cast<unsigned char>(piece[size]) & 0xC0) == 0x80; ++i)
        --size;
    return piece.substr(0, size) + "...";
}

inline bool IsBlank(const std::string& line)
{
    return Trim(line).empty();
}

inline ReportParseResult Parse(std::string_view text)
{
    ReportParseResult result;
    ProfileReport& report = result.report;
    const std::vector<std::string> lines = SplitLines(text);
    const auto error = [&](std::size_t line, std::string message) {
        if (result.errors.size() < kKeptReportErrors)
            result.errors.push_back(ReportParseError{static_cast<std::int32_t>(line), std::move(message)});
        else
            ++result.moreErrors;
    };
    if (lines.empty()) {
        error(0, "The report is empty.");
        return result;
    }

    std::smatch match;
    if (!std::regex_match(lines[0], match, HeaderPattern())) {
        error(1, "Expected a header like 'Profile ticks: 1200 Average PACE: 1.0'.");
        return result;
    }
    // The pattern captured at least one digit and nothing else, so this can't fail.
    ReadInteger(match[1].str(), report.profileTicks);
    if (!ReadRowReal(match[2].str(), report.averagePace)) {
        error(1, "Invalid average PACE value.");
        return result;
    }

    // i is the index of the line at hand; its number is i + 1.
    std::size_t i = 1;
    std::vector<std::string> preambleLines;
    // The preamble ends at a blank line, which is consumed, or at the column headers, which are
    // left for the check below. Its lines are kept untrimmed.
    for (; i < lines.size(); ++i) {
        const std::string trimmed = Trim(lines[i]);
        if (trimmed.empty()) {
            ++i;
            break;
        }
        if (StartsColumnLine(trimmed))
            break;
        preambleLines.push_back(lines[i]);
    }
    for (std::size_t k = 0; k < preambleLines.size(); ++k) {
        if (k > 0)
            report.preamble += '\n';
        report.preamble += preambleLines[k];
    }

    while (i < lines.size() && IsBlank(lines[i]))
        ++i;
    if (i == lines.size()) {
        error(lines.size() + 1, "Missing the CSV column headers.");
        return result;
    }
    const std::string columns = Trim(lines[i]);
    if (!StartsColumnLine(columns)) {
        error(i + 1, "The CSV column headers should start with 'Classifier,'.");
        return result;
    }
    ++i;

    // Stands for "no row yet": with this value the cut-short test below can't hold. Rows that turn
    // out invalid count as the last row too.
    std::size_t lastRow = lines.size();
    for (; i < lines.size(); ++i) {
        const std::string trimmed = Trim(lines[i]);
        if (trimmed.empty()) {
            ++i;
            break;
        }
        if (StartsFooter(trimmed))
            break;
        lastRow = i;
        const std::vector<std::string> fields = SplitFields(lines[i]);
        if (fields.size() < 5) {
            error(i + 1, "This row has " + std::to_string(fields.size()) + " fields. It needs at least 5.");
            continue;
        }
        // The numbers are counted from the end because a name may hold commas: "2 16 1 (A, B), 1,
        // 2, 3, 4" splits into six fields, and the numbers start at field 2.
        const std::size_t numbers = fields.size() - 4;
        // Everything before the fourth comma from the end, as written.
        std::size_t cut = lines[i].size();
        // Five fields mean at least four commas, so each search finds one. Cutting the line itself
        // keeps the spaces around a name's commas, which the split fields have lost.
        for (int k = 0; k < 4; ++k)
            cut = lines[i].rfind(',', cut - 1);
        const std::string classifierText = Trim(lines[i].substr(0, cut));
        ClassifierStats row;
        std::smatch parts;
        if (!std::regex_match(classifierText, parts, ClassifierPattern()) ||
            !ReadDigits(parts[1].str(), row.classifier.family) || !ReadDigits(parts[2].str(), row.classifier.genus) ||
            !ReadDigits(parts[3].str(), row.classifier.species)) {
            error(i + 1,
                  "Invalid classifier '" + Quote(classifierText) + "'. Expected family, genus, and species numbers.");
            continue;
        }
        if (parts[4].matched)
            row.name = parts[4].str();
        if (!ReadInteger(fields[numbers], row.totalUpdates) || !ReadRowReal(fields[numbers + 1], row.updatesPerTick) ||
            !ReadRowReal(fields[numbers + 2], row.timePerUpdate) ||
            !ReadRowReal(fields[numbers + 3], row.timePerTick)) {
            error(i + 1, "This row contains an invalid number.");
            continue;
        }
        report.classifiers.push_back(row);
    }

    while (i < lines.size() && IsBlank(lines[i]))
        ++i;
    if (i == lines.size()) {
        result.warnings.emplace_back("missing 'Total average time spent on agent updates' footer");
        // A missing footer is only a warning, but a text that stops right after a row, without a
        // line end, may have lost part of that row's last number.
        if (lastRow + 1 == lines.size() && text.back() != '\n')
            result.warnings.push_back("the last row (line " + std::to_string(lastRow + 1) +
                                      ") has no line end and no footer follows: the report may have been cut short");
        // Without a footer the total is the sum of the rows.
        report.totalAgentTime = 0.0;
        for (const ClassifierStats& row : report.classifiers)
            report.totalAgentTime += row.timePerTick;
    } else {
        if (!std::regex_match(lines[i], match, FooterPattern())) {
            error(i + 1, "Expected 'Total average time spent on agent updates:' followed by a number.");
        } else if (!ReadRowReal(match[1].str(), report.totalAgentTime)) {
            error(i + 1, "Invalid total for average agent update time.");
        }
        ++i;
        while (i < lines.size() && IsBlank(lines[i]))
            ++i;
        // Only the first line with text after the footer is looked at, and one that doesn't start
        // with "In world:" is passed over without an error.
        const std::string worldLine = i < lines.size() ? Trim(lines[i]) : std::string();
        if (worldLine.size() >= 9 && StartsWith(worldLine, "In world:")) {
            const std::vector<std::string> counts = SplitFields(worldLine.substr(9));
            // The counts belong to rows by position, so they are assigned before repeated rows are
            // merged. Rows refused above are not in the list, so one bad row can bring this error
            // as well.
            if (counts.size() != report.classifiers.size()) {
                error(i + 1, "Expected one world count per classifier row.");
            } else {
                for (std::size_t k = 0; k < counts.size(); ++k) {
                    // An empty field leaves that row's count unset and still uses up its position.
                    if (counts[k].empty())
                        continue;
                    std::int32_t count = 0;
                    if (!ReadWorldCount(counts[k], count)) {
                        error(i + 1, "Invalid world count '" + Quote(counts[k]) + "'.");
                        break;
                    }
                    report.classifiers[k].worldCount = count;
                }
            }
        }
    }
    // Rows of one classifier become one row of their sums, and classifiers
    // outside the engine's ranges are named in warnings (the first ten).
    MergeRepeatedRows(report.classifiers, report.profileTicks);
    std::size_t outside = 0;
    for (const ClassifierStats& row : report.classifiers) {
        // The counter moves only for classifiers out of range: with 12 of them, ten are named and
        // the line below reports 2 more.
        if (!IsWithinEngineRanges(row.classifier) && outside++ < 10)
            result.warnings.push_back(OutOfRangeWarning(row.classifier));
    }
    if (outside > 10)
        result.warnings.push_back(std::to_string(outside - 10) + " more classifiers are outside the engine's ranges");
    // Warnings don't matter here, but a report without a single row is not ok even when no error
    // was recorded.
    result.ok = !report.classifiers.empty() && result.errors.empty();
    return result;
}

}  // namespace ReferenceReader

}  // namespace Orvanta
