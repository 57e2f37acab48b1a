#include "report/ReportWriter.h"

#include "report/ReportNumbers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// Appends numbers and text to the output through a small stack buffer.
class CsvText {
public:
    explicit CsvText(std::size_t expectedSize) { text_.reserve(expectedSize); }

    CsvText& operator<<(std::string_view text)
    {
        text_ += text;
        return *this;
    }

    CsvText& operator<<(char c)
    {
        text_ += c;
        return *this;
    }

    CsvText& Int(std::int64_t value)
    {
        char buffer[ReportNumbers::kNumberTextCapacity];
        text_.append(buffer, ReportNumbers::WriteInt(buffer, value));
        return *this;
    }

    CsvText& Real(double value)
    {
        char buffer[ReportNumbers::kNumberTextCapacity];
        text_.append(buffer, ReportNumbers::WriteReal(buffer, value));
        return *this;
    }

    // The header's and footer's numbers are read back through a pattern that
    // allows only digits, signs, points and exponent letters, so an infinity is
    // written as a number beyond the range of a double, which reads back as the
    // same infinity.
    CsvText& HeaderReal(double value)
    {
        if (std::isinf(value)) {
            return *this << (value > 0 ? "1e+999" : "-1e+999");
        }
        return Real(value);
    }

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

std::size_t ExpectedSize(const ProfileReport& report)
{
    std::size_t size = 256 + report.preamble.size();
    for (const ClassifierStats& row : report.classifiers) {
        size += 72 + row.name.size();
    }
    return size;
}

}  // namespace

std::string FormatProfileReportCsv(const ProfileReport& report)
{
    CsvText out(ExpectedSize(report));
    out << "Profile ticks: ";
    out.Int(report.profileTicks) << " Average PACE: ";
    out.HeaderReal(report.averagePace) << " \n";
    if (!report.preamble.empty()) {
        out << report.preamble;
        if (report.preamble.back() != '\n') {
            out << '\n';
        }
    }
    out << "\nClassifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n";

    bool anyWorldCount = false;
    for (const ClassifierStats& row : report.classifiers) {
        out.Int(row.classifier.family) << ' ';
        out.Int(row.classifier.genus) << ' ';
        out.Int(row.classifier.species);
        if (!row.name.empty()) {
            out << " (" << row.name << ')';
        }
        out << ", ";
        out.Int(row.totalUpdates) << ", ";
        out.Real(row.updatesPerTick) << ", ";
        out.Real(row.timePerUpdate) << ", ";
        out.Real(row.timePerTick) << '\n';
        anyWorldCount = anyWorldCount || row.worldCount.has_value();
    }

    // A total that is not a number has no form the footer's pattern accepts. It
    // can only be the sum the reader made for a report without a footer, so the
    // footer is left out and reading the text back makes the same sum again.
    if (std::isnan(report.totalAgentTime)) {
        return out.Take();
    }
    out << "\nTotal average time spent on agent updates: ";
    out.HeaderReal(report.totalAgentTime) << " \n";

    if (anyWorldCount) {
        out << "In world:";
        bool first = true;
        for (const ClassifierStats& row : report.classifiers) {
            out << (first ? " " : ", ");
            if (row.worldCount) {
                out.Int(*row.worldCount);
            }
            first = false;
        }
        out << '\n';
    }
    return out.Take();
}
