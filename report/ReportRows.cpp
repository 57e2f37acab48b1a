#include "report/ReportRows.h"

#include "report/ReportText.h"

#include <fast_float/fast_float.h>

#include <cstdint>
#include <cstring>
#include <system_error>

namespace Orvanta {

namespace ReportRows {
namespace {

using ReportText::IsSpace;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipSpace(const char* p, const char* end)
{
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    return p;
}

// One to nine digits (which always fit 32 bits) at p; anything longer is left
// to the full reading.
bool ShortDigits(const char*& p, const char* end, std::int32_t& value)
{
    const char* const start = p;
    std::int32_t number = 0;
    for (; p < end && IsDigit(*p); ++p) {
        if (p - start == 9) {
            return false;
        }
        number = number * 10 + (*p - '0');
    }
    value = number;
    return p > start;
}

// The field [p, end) holds, between white space, what fast_float reads
// completely: a decimal number with an optional minus sign, an infinity or
// not-a-number. ReportNumbers::ReadReal reads these to the same value.
bool PlainReal(const char* p, const char* end, double& value)
{
    p = SkipSpace(p, end);
    if (p == end || *p == '+') {
        return false;
    }
    const fast_float::from_chars_result read = fast_float::from_chars(p, end, value);
    return read.ec == std::errc() && SkipSpace(read.ptr, end) == end;
}

}  // namespace

bool ReadUsualRow(std::string_view line, const std::size_t* commas, ClassifierStats& row)
{
    const char* const begin = line.data();
    const char* const classifierEnd = begin + commas[3];

    // ^\s*([0-9]+)\s+([0-9]+)\s+([0-9]+)(?:\s*\((.*)\))?\s*$ over the text
    // before the fourth comma from the end.
    const char* p = SkipSpace(begin, classifierEnd);
    if (!ShortDigits(p, classifierEnd, row.classifier.family) || p == classifierEnd || !IsSpace(*p)) {
        return false;
    }
    p = SkipSpace(p, classifierEnd);
    if (!ShortDigits(p, classifierEnd, row.classifier.genus) || p == classifierEnd || !IsSpace(*p)) {
        return false;
    }
    p = SkipSpace(p, classifierEnd);
    if (!ShortDigits(p, classifierEnd, row.classifier.species)) {
        return false;
    }
    p = SkipSpace(p, classifierEnd);
    if (p == classifierEnd) {
        row.name.clear();
    } else {
        // A name: from the opening parenthesis to the last character before the
        // comma other than white space, which must close it. A carriage return
        // inside (which the pattern's "." doesn't take) is left to the full
        // reading.
        const char* last = classifierEnd;
        while (IsSpace(last[-1])) {
            --last;
        }
        if (*p != '(' || last[-1] != ')' || last - 1 == p) {
            return false;
        }
        const char* const name = p + 1;
        const auto length = static_cast<std::size_t>(last - 1 - name);
        if (std::memchr(name, '\r', length) != nullptr) {
            return false;
        }
        row.name.assign(name, length);
    }

    // The updates: digits only (a sign or a long number goes the full way).
    const char* const end = begin + line.size();
    const char* field = SkipSpace(classifierEnd + 1, begin + commas[2]);
    if (!ShortDigits(field, begin + commas[2], row.totalUpdates) ||
        SkipSpace(field, begin + commas[2]) != begin + commas[2]) {
        return false;
    }
    return PlainReal(begin + commas[2] + 1, begin + commas[1], row.updatesPerTick) &&
           PlainReal(begin + commas[1] + 1, begin + commas[0], row.timePerUpdate) &&
           PlainReal(begin + commas[0] + 1, end, row.timePerTick);
}

}  // namespace ReportRows

}  // namespace Orvanta
