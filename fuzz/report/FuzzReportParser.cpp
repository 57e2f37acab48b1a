// Feeds any bytes to the report reader. Whatever it is given, its result must
// hold together (ok exactly when rows were read without an error, every error
// on a line of the text). When the text reads, writing the report and reading
// that text must succeed and give the same report: writing it again yields the
// same text. The one difference allowed is the reader's own: a preamble line
// that still ends in a carriage return loses it when read again, as every line
// does. Reading the rows in pieces on several threads gives the same result
// as reading them in one go (checked for every fourth input length, since
// starting threads slows the fuzzing down). The written text with its labels
// put in another edition's words, in either encoding, must read as the same
// report too.

#include "report/ReportLabels.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Orvanta;

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_report_parser: %s\n", what);
    std::abort();
}

std::string WithoutOneCarriageReturnPerLine(const std::string& preamble)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = preamble.find('\n', start);
        std::string_view line =
            std::string_view(preamble).substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        out += line;
        if (feed == std::string::npos) {
            return out;
        }
        out += '\n';
        start = feed + 1;
    }
}

void CheckConsistent(const ReportParseResult& result, std::size_t lineCount)
{
    if (result.ok && (!result.errors.empty() || result.report.classifiers.empty())) {
        Fail("ok with errors or without rows");
    }
    for (const ReportParseError& error : result.errors) {
        if (error.line < 0 || static_cast<std::size_t>(error.line) > lineCount + 1 || error.message.empty()) {
            Fail("an error outside the text or without a message");
        }
    }
    if (result.errors.size() > kKeptReportErrors ||
        (result.moreErrors > 0 && result.errors.size() != kKeptReportErrors)) {
        Fail("errors beyond those kept, or counted before the list was full");
    }
    // The capture time may come from the report's date line; the source is
    // the caller's to fill.
    if (!result.report.source.empty()) {
        Fail("the reader filled source");
    }
}

// Reading the rows in pieces on several threads gives the same result.
void CheckSameAsInPieces(const ReportParseResult& whole, const ReportParseResult& pieces)
{
    bool same = whole.ok == pieces.ok && whole.errors.size() == pieces.errors.size() &&
                whole.moreErrors == pieces.moreErrors && whole.warnings == pieces.warnings &&
                FormatProfileReportCsv(whole.report) == FormatProfileReportCsv(pieces.report);
    for (std::size_t i = 0; same && i < whole.errors.size(); ++i) {
        same = whole.errors[i].line == pieces.errors[i].line && whole.errors[i].message == pieces.errors[i].message;
    }
    if (!same) {
        Fail("reading the rows in pieces gave another result");
    }
}

// Replaces the first (or, with last, the last) occurrence of from.
void Replace(std::string& text, const std::string& from, const std::string& to, bool last = false)
{
    const std::size_t at = last ? text.rfind(from) : text.find(from);
    if (at == std::string::npos) {
        Fail("the writer's text lacks one of its labels");
    }
    text.replace(at, from.size(), to);
}

// The writer's English text with the labels of another edition.
std::string InEdition(std::string text, const ReportLabels::Edition& edition, bool utf8)
{
    const auto form = [utf8](std::string_view label) {
        return utf8 ? ReportLabels::Latin1ToUtf8(label) : std::string(label);
    };
    const ReportLabels::Edition& english = ReportLabels::Editions()[0];
    Replace(text, std::string(english.ticks) + ":", form(edition.ticks) + ":");
    Replace(text, " " + std::string(english.pace) + ":", " " + form(edition.pace) + ":");
    Replace(text, "\n" + ReportLabels::ColumnLine(english) + "\n",
            "\n" + form(ReportLabels::ColumnLine(edition)) + "\n");
    Replace(text, "\n" + std::string(english.total) + ":", "\n" + form(edition.total) + ":", true);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t lineCount = 1;
    for (char c : text) {
        lineCount += c == '\n' ? 1 : 0;
    }
    const ReportParseResult first = ParseProfileReport(text);
    CheckConsistent(first, lineCount);
    if (size % 4 == 0) {
        CheckSameAsInPieces(first, ParseProfileReportInPieces(text, 0));
    }
    if (!first.ok) {
        return 0;
    }

    ProfileReport expected = first.report;
    expected.preamble = WithoutOneCarriageReturnPerLine(expected.preamble);
    const std::string written = FormatProfileReportCsv(first.report);
    const ReportParseResult second = ParseProfileReport(written);
    if (!second.ok) {
        Fail("a report that read did not read back after writing");
    }
    const std::string expectedText = FormatProfileReportCsv(expected);
    if (FormatProfileReportCsv(second.report) != expectedText) {
        Fail("a report read back differently after writing");
    }

    const auto editions = ReportLabels::Editions();
    const ReportLabels::Edition& edition = editions[size % editions.size()];
    const ReportParseResult translated = ParseProfileReport(InEdition(written, edition, size % 2 == 0));
    if (!translated.ok || FormatProfileReportCsv(translated.report) != expectedText) {
        Fail("a report in another edition's words read differently");
    }
    return 0;
}
