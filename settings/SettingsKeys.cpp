/*
 * Reads and writes the program's remembered choices through a settings store. Reading never
 * reports an error: a value that is missing, unreadable or out of range leaves a default or an
 * empty result, and the other values are still read. Writing does report failure, and ends with a
 * flush. Range checks are made on reading, where the stored numbers are still 64 bits wide, and
 * not on writing.
 */
#include "settings/SettingsKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvanta {

namespace {

// Store paths are absolute; the key names are relative to the top level.
std::string Absolute(const char* key)
{
    return std::string("/") + key;
}

// Folds a failed read into "no value", so callers can't tell a missing key from an unreadable one.
std::optional<std::int64_t> ReadOptionalInteger(ISettingsStore& store, const char* key)
{
    std::int64_t value = 0;
    if (!store.ReadInteger(Absolute(key), value)) {
        return std::nullopt;
    }
    return value;
}

std::string ReadStringOrEmpty(ISettingsStore& store, const char* key)
{
    std::string value;
    if (!store.ReadString(Absolute(key), value)) {
        // Returns a fresh empty string and not value, which a failed read may have changed.
        return {};
    }
    return value;
}

}  // namespace

// Gives both dimensions or nothing, never one alone. The lower bound is exclusive: 200 is refused,
// 201 accepted. The upper bound keeps the casts to int from changing the number.
std::optional<ClientSize> RestorableClientSize(std::optional<std::int64_t> width, std::optional<std::int64_t> height)
{
    constexpr std::int64_t minimum = 200;
    constexpr std::int64_t maximum = std::numeric_limits<int>::max();
    if (!width || !height || *width <= minimum || *height <= minimum) {
        return std::nullopt;
    }
    // A size beyond what a window can take is not a size this program wrote.
    if (*width > maximum || *height > maximum) {
        return std::nullopt;
    }
    return ClientSize{static_cast<int>(*width), static_cast<int>(*height)};
}

// Keeps "never chosen" apart from "chosen light": no stored value gives nullopt, 0 gives false,
// any other number true.
std::optional<bool> ReadDarkModeChoice(ISettingsStore& store)
{
    const std::optional<std::int64_t> value = ReadOptionalInteger(store, SettingsKeys::darkMode);
    if (!value) {
        return std::nullopt;
    }
    return *value != 0;
}

bool WriteDarkModeChoice(ISettingsStore& store, bool dark)
{
    // The flush is skipped when the write fails.
    return store.WriteInteger(Absolute(SettingsKeys::darkMode), dark ? 1 : 0) && store.Flush();
}

ConnectionChoice ReadConnectionChoice(ISettingsStore& store)
{
    ConnectionChoice choice;
    std::string word;
    if (store.ReadString(Absolute(SettingsKeys::connectionKind), word)) {
        // A word that names no kind keeps the default kind, and the port is still read.
        choice.kind = RoveraviDirezudada::ConnectionKindFromWord(word).value_or(choice.kind);
    }
    const std::optional<std::int64_t> port = ReadOptionalInteger(store, SettingsKeys::connectionPort);
    if (port && *port >= 1 && *port <= 65535) {
        choice.port = static_cast<int>(*port);
    }
    return choice;
}

bool WriteConnectionChoice(ISettingsStore& store, const ConnectionChoice& choice)
{
    bool ok = store.WriteString(Absolute(SettingsKeys::connectionKind), ConnectionKindWord(choice.kind));
    // The write stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, one failure would skip the rest. The same order is used for the flush and in the
    // writers below.
    ok = store.WriteInteger(Absolute(SettingsKeys::connectionPort), choice.port) && ok;
    return store.Flush() && ok;
}

ClientSize LimitClientSize(const ClientSize& wanted, const ClientSize& available)
{
    // A room of zero or less counts as unknown and sets no limit: 1920 x 1080 wanted with 1600 x 0
    // available gives 1600 x 1080.
    const auto limit = [](int want, int room) { return room > 0 && want > room ? room : want; };
    return ClientSize{limit(wanted.width, available.width), limit(wanted.height, available.height)};
}

FrameSettings ReadFrameSettings(ISettingsStore& store)
{
    FrameSettings settings;
    settings.clientSize = RestorableClientSize(ReadOptionalInteger(store, SettingsKeys::windowWidth),
                                               ReadOptionalInteger(store, SettingsKeys::windowHeight));
    settings.lastOpenDir = ReadStringOrEmpty(store, SettingsKeys::lastOpenDir);
    settings.lastSaveDir = ReadStringOrEmpty(store, SettingsKeys::lastSaveDir);
    return settings;
}

bool WriteFrameSettings(ISettingsStore& store, const std::optional<ClientSize>& clientSize,
                        const std::string& lastOpenDir, const std::string& lastSaveDir)
{
    bool ok = true;
    // Without a size the stored width and height stay as they were, while the directories are
    // written even when empty.
    if (clientSize) {
        ok = store.WriteInteger(Absolute(SettingsKeys::windowWidth), clientSize->width);
        ok = store.WriteInteger(Absolute(SettingsKeys::windowHeight), clientSize->height) && ok;
    }
    ok = store.WriteString(Absolute(SettingsKeys::lastOpenDir), lastOpenDir) && ok;
    ok = store.WriteString(Absolute(SettingsKeys::lastSaveDir), lastSaveDir) && ok;
    return store.Flush() && ok;
}

WatchChoice ReadWatchChoice(ISettingsStore& store)
{
    WatchChoice choice;
    // Both bounds are inclusive. Outside them value is left alone, so each setting falls back to
    // its default independently.
    const auto within = [&store](const char* key, std::int64_t low, std::int64_t high, int& value) {
        const std::optional<std::int64_t> stored = ReadOptionalInteger(store, key);
        if (stored && *stored >= low && *stored <= high) {
            value = static_cast<int>(*stored);
        }
    };
    within(SettingsKeys::watchIntervalSeconds, WatchLimits::minIntervalSeconds, WatchLimits::maxIntervalSeconds,
           choice.intervalSeconds);
    within(SettingsKeys::watchForAtLeastSeconds, WatchLimits::minForAtLeastSeconds, WatchLimits::maxForAtLeastSeconds,
           choice.forAtLeastSeconds);
    within(SettingsKeys::watchCaptureTicks, WatchLimits::minCaptureTicks, WatchLimits::maxCaptureTicks,
           choice.captureTicks);
    // Zero stands for "nothing usable stored" and keeps the default pace. The pace is stored as
    // whole hundredths, so 125 reads back as 1.25.
    int hundredths = 0;
    within(SettingsKeys::watchPaceAboveHundredths, std::llround(WatchLimits::minPaceAbove * 100),
           std::llround(WatchLimits::maxPaceAbove * 100), hundredths);
    if (hundredths > 0) {
        choice.paceAbove = hundredths / 100.0;
    }
    return choice;
}

bool WriteWatchChoice(ISettingsStore& store, const WatchChoice& choice)
{
    bool ok = store.WriteInteger(Absolute(SettingsKeys::watchIntervalSeconds), choice.intervalSeconds);
    // Rounds, since a cast would cut off: 0.29 * 100 is slightly below 29 in a double and would be
    // stored as 28.
    ok = store.WriteInteger(Absolute(SettingsKeys::watchPaceAboveHundredths), std::llround(choice.paceAbove * 100)) &&
         ok;
    ok = store.WriteInteger(Absolute(SettingsKeys::watchForAtLeastSeconds), choice.forAtLeastSeconds) && ok;
    ok = store.WriteInteger(Absolute(SettingsKeys::watchCaptureTicks), choice.captureTicks) && ok;
    return store.Flush() && ok;
}

}  // namespace Orvanta
