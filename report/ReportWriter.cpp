#include "report/ReportWriter.h"

#include "report/ReportNumbers.h"
#include "report/RunNoteText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace Orvanta {

namespace {

// Room for the numbers of one row: three classifier numbers and the updates
// (11 characters each at most), three reals and their separators.
constexpr std::size_t kRowRoom = 4 * 11 + 3 * ReportNumbers::kNumberTextCapacity + 16;

// Builds one piece of the text (a row's numbers, say) in a stack buffer, so
// that the text grows by one copy per piece.
class Piece {
public:
    Piece& operator<<(std::string_view text)
    {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
        return *this;
    }

    Piece& operator<<(char c)
    {
        *out++ = c;
        return *this;
    }

    Piece& Int(std::int64_t value)
    {
        out = ReportNumbers::WriteInt(out, value);
        return *this;
    }

    Piece& Real(double value)
    {
        out = ReportNumbers::WriteReal(out, value);
        return *this;
    }

    // The header's and footer's numbers: an infinity is written as a number
    // beyond the range of a double, which reads back as the same infinity here
    // and also in readers that take no other form there. Not-a-number is
    // written as the rows write it ("nan", "-nan").
    Piece& HeaderReal(double value)
    {
        if (std::isinf(value)) {
            return *this << (value > 0 ? "1e+999" : "-1e+999");
        }
        return Real(value);
    }

    void AppendTo(std::string& text)
    {
        text.append(buffer, out);
        out = buffer;
    }

private:
    char buffer[kRowRoom];
    char* out = buffer;
};

constexpr std::string_view kColumnHeaders = "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n";
constexpr std::string_view kFooterLabel = "Total average time spent on agent updates: ";

// About the length of the text, so that it is allocated once.
std::size_t ExpectedSize(const ProfileReport& report)
{
    std::size_t size = 128 + report.preamble.size() + kColumnHeaders.size() + kFooterLabel.size();
    for (const ClassifierStats& row : report.classifiers) {
        size += 64 + row.name.size();
    }
    return size;
}

}  // namespace

std::string FormatProfileReportCsv(const ProfileReport& report)
{
    return FormatProfileReportCsv(report, report.note);
}

std::string FormatProfileReportCsv(const ProfileReport& report, std::string_view note)
{
    std::string text;
    text.reserve(ExpectedSize(report));
    Piece piece;
    piece << "Profile ticks: ";
    piece.Int(report.profileTicks) << " Average PACE: ";
    piece.HeaderReal(report.averagePace) << " \n";
    piece.AppendTo(text);
    if (!report.preamble.empty()) {
        text += report.preamble;
        if (report.preamble.back() != '\n') {
            text += '\n';
        }
    }
    text += '\n';
    text += kColumnHeaders;

    bool anyWorldCount = false;
    bool anyRepeated = false;
    for (const ClassifierStats& row : report.classifiers) {
        piece.Int(row.classifier.family) << ' ';
        piece.Int(row.classifier.genus) << ' ';
        piece.Int(row.classifier.species);
        if (!row.name.empty()) {
            piece << " (";
            piece.AppendTo(text);
            text += row.name;
            piece << ')';
        }
        piece << ", ";
        piece.Int(row.totalUpdates) << ", ";
        piece.Real(row.updatesPerTick) << ", ";
        piece.Real(row.timePerUpdate) << ", ";
        piece.Real(row.timePerTick) << '\n';
        piece.AppendTo(text);
        anyWorldCount = anyWorldCount || row.worldCount.has_value();
        anyRepeated = anyRepeated || row.engineRows > 1;
    }

    piece << '\n' << kFooterLabel;
    piece.HeaderReal(report.totalAgentTime) << " \n";
    piece.AppendTo(text);

    if (anyWorldCount) {
        text += "In world:";
        bool first = true;
        for (const ClassifierStats& row : report.classifiers) {
            piece << (first ? " " : ", ");
            if (row.worldCount) {
                piece.Int(*row.worldCount);
            }
            piece.AppendTo(text);
            first = false;
        }
        text += '\n';
    }
    // How many rows the engine listed for each row, after the world counts,
    // which readers that know no such line read as before.
    if (anyRepeated) {
        text += "Engine rows:";
        bool first = true;
        for (const ClassifierStats& row : report.classifiers) {
            piece << (first ? " " : ", ");
            piece.Int(row.engineRows);
            piece.AppendTo(text);
            first = false;
        }
        text += '\n';
    }
    // The agents counted at the capture's start and end, in lines of their
    // own that readers knowing no such lines skip.
    const auto perRow = [&](std::string_view label, const auto& field) {
        text += label;
        bool first = true;
        for (const ClassifierStats& row : report.classifiers) {
            piece << (first ? " " : ", ");
            if (const std::optional<std::int32_t> value = field(row)) {
                piece.Int(*value);
            }
            piece.AppendTo(text);
            first = false;
        }
        text += '\n';
    };
    const auto any = [&](const auto& has) {
        return std::any_of(report.classifiers.begin(), report.classifiers.end(), has);
    };
    if (any([](const ClassifierStats& row) { return row.agentsAtStart.has_value(); })) {
        perRow("Agents at start:", [](const ClassifierStats& row) { return row.agentsAtStart; });
    }
    if (any([](const ClassifierStats& row) { return row.agentsDied.has_value(); })) {
        perRow("Died during capture:", [](const ClassifierStats& row) { return row.agentsDied; });
    }
    if (any([](const ClassifierStats& row) { return row.agentsBorn.has_value(); })) {
        perRow("Born during capture:", [](const ClassifierStats& row) { return row.agentsBorn; });
    }
    if (any([](const ClassifierStats& row) { return row.turnoverExact; })) {
        perRow("Counted by id:",
               [](const ClassifierStats& row) { return std::optional<std::int32_t>(row.turnoverExact ? 1 : 0); });
    }
    if (!report.captureReason.empty()) {
        text += "Capture reason: ";
        // One line: a control character in the reason becomes a blank.
        for (const char c : report.captureReason) {
            text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        text += '\n';
    }
    if (!note.empty()) {
        text += "Note: " + EncodeNoteText(note) + '\n';
    }
    return text;
}

}  // namespace Orvanta
