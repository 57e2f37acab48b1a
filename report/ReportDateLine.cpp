#include "report/ReportDateLine.h"

#include <array>
#include <chrono>
#include <ctime>

namespace Orvanta {

namespace {

struct DateParts {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads exactly `width` digits at `at`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t width, int& value)
{
    if (at + width > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[at + i];
        if (!IsDigit(c)) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    at += width;
    return true;
}

bool ReadChar(std::string_view text, std::size_t& at, char expected)
{
    if (at >= text.size() || text[at] != expected) {
        return false;
    }
    ++at;
    return true;
}

bool ReadClock(std::string_view text, std::size_t& at, DateParts& parts)
{
    return ReadDigits(text, at, 2, parts.hour) && ReadChar(text, at, ':') && ReadDigits(text, at, 2, parts.minute) &&
           ReadChar(text, at, ':') && ReadDigits(text, at, 2, parts.second);
}

// "2027-01-04 12:21:15"
bool ReadNumericDate(std::string_view text, std::size_t& at, DateParts& parts)
{
    return ReadDigits(text, at, 4, parts.year) && ReadChar(text, at, '-') && ReadDigits(text, at, 2, parts.month) &&
           ReadChar(text, at, '-') && ReadDigits(text, at, 2, parts.day) && ReadChar(text, at, ' ') &&
           ReadClock(text, at, parts);
}

// "Mon Jan  4 12:21:15 2027": asctime's "%.3s %.3s%3d %.2d:%.2d:%.2d %d".
// The weekday is checked for its form only: the date itself says which day
// it was.
bool ReadAsctimeDate(std::string_view text, std::size_t& at, DateParts& parts)
{
    static constexpr std::array<std::string_view, 7> weekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() < at + 8) {
        return false;
    }
    const std::string_view weekday = text.substr(at, 3);
    bool knownWeekday = false;
    for (const std::string_view name : weekdays) {
        knownWeekday = knownWeekday || name == weekday;
    }
    at += 3;
    if (!knownWeekday || !ReadChar(text, at, ' ')) {
        return false;
    }
    const std::string_view month = text.substr(at, 3);
    parts.month = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (months[i] == month) {
            parts.month = static_cast<int>(i) + 1;
        }
    }
    at += 3;
    if (parts.month == 0 || !ReadChar(text, at, ' ')) {
        return false;
    }
    // The day fills two places, a blank in front of a single digit.
    if (at < text.size() && text[at] == ' ') {
        ++at;
        if (!ReadDigits(text, at, 1, parts.day)) {
            return false;
        }
    } else if (!ReadDigits(text, at, 2, parts.day)) {
        return false;
    }
    return ReadChar(text, at, ' ') && ReadClock(text, at, parts) && ReadChar(text, at, ' ') &&
           ReadDigits(text, at, 4, parts.year);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsRealDate(const DateParts& parts)
{
    static constexpr std::array<int, 12> monthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years past 2200 are damage, not dates: the clocks that show a capture
    // time (nanoseconds on some platforms) end in 2262.
    if (parts.year < 1970 || parts.year > 2200 || parts.month < 1 || parts.month > 12 || parts.day < 1) {
        return false;
    }
    const int days =
        monthDays[static_cast<std::size_t>(parts.month - 1)] + (parts.month == 2 && IsLeapYear(parts.year) ? 1 : 0);
    // 60 seconds: a leap second, as asctime may print one.
    return parts.day <= days && parts.hour <= 23 && parts.minute <= 59 && parts.second <= 60;
}

}  // namespace

std::optional<CaptureTime> ParseReportDateLine(std::string_view line)
{
    // A line read from a Windows file may keep its carriage return; leading
    // blanks are no part of the engine's line but cost nothing to allow.
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }

    DateParts parts;
    std::size_t at = 0;
    if (!ReadNumericDate(line, at, parts)) {
        at = 0;
        parts = DateParts{};
        if (!ReadAsctimeDate(line, at, parts)) {
            return std::nullopt;
        }
    }
    if (at != line.size() && line.substr(at, 3) != " - ") {
        return std::nullopt;
    }
    if (!IsRealDate(parts)) {
        return std::nullopt;
    }

    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    local.tm_isdst = -1;  // whatever the local rules say for that date
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    // Straight to milliseconds: from_time_t goes through the system clock's
    // own (nanosecond) ticks.
    return CaptureTime{std::chrono::seconds(seconds)};
}

}  // namespace Orvanta
