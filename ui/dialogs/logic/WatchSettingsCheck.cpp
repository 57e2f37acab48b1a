/*
 * Converts the four typed texts into a WatchChoice and back. CheckWatchSettings parses each text
 * with WholeNumber or Decimal, holds it against WatchLimits and stops at the first field that
 * fails, so one problem is reported at a time and a choice is handed out only when all four have
 * passed. WatchSettingsTextOf goes the other way and writes PACE with at most the two decimals the
 * check keeps.
 */
#include "ui/dialogs/logic/WatchSettingsCheck.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Orvanta {

namespace {

// Strips spaces and tabs, no other whitespace. A blank text comes back empty, which both parsers
// refuse.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<long long> WholeNumber(const std::string& typed)
{
    const std::string text = Trimmed(typed);
    // Twelve digits fit a long long with room to spare, so from_chars below can't overflow. Signs
    // aren't digits, so "-5" and "+5" are refused here.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<double> Decimal(const std::string& typed)
{
    std::string text = Trimmed(typed);
    // from_chars takes only a point, whatever the locale, so "1,2" has to become "1.2" first.
    // "1,234.5" ends up with two points and is refused below.
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    // Letters are refused before parsing, so exponents ("1e5") and words such as "inf" never reach
    // from_chars.
    if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789.") != std::string::npos ||
        text.find('.') != text.rfind('.') || text == ".") {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

WatchSettingsCheck CheckWatchSettings(const WatchSettingsText& text)
{
    WatchSettingsCheck check;
    // Every call comes before check.choice is set, so a refusal is returned with an empty choice.
    const auto fail = [&check](WatchSettingsField field, std::string problem) {
        check.field = field;
        check.problem = std::move(problem);
        return check;
    };
    WatchChoice choice;
    const std::optional<long long> interval = WholeNumber(text.intervalSeconds);
    if (!interval || *interval < WatchLimits::minIntervalSeconds || *interval > WatchLimits::maxIntervalSeconds) {
        return fail(WatchSettingsField::Interval,
                    "Poll every: give a whole number of seconds from 1 to 3600 (such as 5).");
    }
    // Narrowed only after the range test on the long long; a twelve-digit entry is refused there
    // instead of being cut down to some other int.
    choice.intervalSeconds = static_cast<int>(*interval);
    const std::optional<double> pace = Decimal(text.paceAbove);
    // Kept in hundredths: a PACE that rounds below the smallest is refused too.
    if (!pace || std::round(*pace * 100.0) < WatchLimits::minPaceAbove * 100.0 || *pace > WatchLimits::maxPaceAbove) {
        return fail(WatchSettingsField::PaceAbove,
                    "Capture when PACE stays above: give a number from 0.01 to 100 (such as 1.2).");
    }
    // 1.237 is 123.7 hundredths, rounded to 124 and kept as 1.24.
    choice.paceAbove = std::round(*pace * 100.0) / 100.0;
    const std::optional<long long> forAtLeast = WholeNumber(text.forAtLeastSeconds);
    if (!forAtLeast || *forAtLeast < WatchLimits::minForAtLeastSeconds ||
        *forAtLeast > WatchLimits::maxForAtLeastSeconds) {
        return fail(WatchSettingsField::ForAtLeast,
                    "For at least: give a whole number of seconds from 1 to 86400 (such as 30).");
    }
    choice.forAtLeastSeconds = static_cast<int>(*forAtLeast);
    const std::optional<long long> ticks = WholeNumber(text.captureTicks);
    if (!ticks || *ticks < WatchLimits::minCaptureTicks || *ticks > WatchLimits::maxCaptureTicks) {
        return fail(WatchSettingsField::CaptureTicks,
                    "Capture ticks: give a whole number of ticks from 60 to 100000 (such as 400).");
    }
    choice.captureTicks = static_cast<int>(*ticks);
    check.choice = choice;
    return check;
}

WatchSettingsText WatchSettingsTextOf(const WatchChoice& choice)
{
    char pace[32];
    std::snprintf(pace, sizeof pace, "%.2f", choice.paceAbove);
    std::string paceText = pace;
    // "1.20" reads as "1.2", "2.00" as "2".
    while (!paceText.empty() && paceText.back() == '0') {
        paceText.pop_back();
    }
    // The zeros go first, then the point they leave bare: "2.00", "2.", "2". The point also stops
    // the loop above, so "10.00" gives "10" and not "1".
    if (!paceText.empty() && paceText.back() == '.') {
        paceText.pop_back();
    }
    return {std::to_string(choice.intervalSeconds), paceText, std::to_string(choice.forAtLeastSeconds),
            std::to_string(choice.captureTicks)};
}

}  // namespace Orvanta
