#pragma once

#include "connection/ConnectionKind.h"
#include "settings/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvanta {

// The only values the program keeps between runs, and the rules for reading
// them back.
namespace SettingsKeys {
// The client size the user chose, in device-independent pixels.
inline constexpr const char* windowWidth = "window/w";
inline constexpr const char* windowHeight = "window/h";
inline constexpr const char* lastOpenDir = "files/lastOpenDir";
inline constexpr const char* lastSaveDir = "files/lastSaveDir";
// Written only where the native controls can't change theme while the program
// runs: the user's choice, for the next start.
inline constexpr const char* darkMode = "view/darkMode";
// File > Open Recent, newest first: the values file1, file2 and on in this
// group, one path each, as the toolkit's file history keeps them.
inline constexpr const char* recentFilesGroup = "recentFiles";
// Where earlier versions kept that list: one text, the paths one a line. Read
// once at start-up, moved into recentFilesGroup and removed.
inline constexpr const char* legacyRecentFiles = "files/recent";
// Profile > Connection settings: how to reach the engine ("shm", "socket" or
// "auto") and the socket's TCP port. Written when the dialog is confirmed.
inline constexpr const char* connectionKind = "connection/kind";
inline constexpr const char* connectionPort = "connection/port";
// View > Units: the unit the views show times in ("ticks", "ms" or "us").
inline constexpr const char* timeUnit = "view/timeUnit";
}  // namespace SettingsKeys

// The file name of the settings store in the per-user data directory.
inline constexpr const char* settingsFileName = "preferences.ini";

struct ClientSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// What the main frame keeps between runs.
struct FrameSettings {
    // Present only when both sizes were stored and both exceed 200 pixels.
    std::optional<ClientSize> clientSize;
    std::string lastOpenDir;  // UTF-8; empty when missing
    std::string lastSaveDir;
};

// The restore rule for a stored size: both present and both greater than 200.
std::optional<ClientSize> RestorableClientSize(std::optional<std::int64_t> width, std::optional<std::int64_t> height);

FrameSettings ReadFrameSettings(ISettingsStore& store);

// The dark-mode choice kept for the next start, when there is one.
std::optional<bool> ReadDarkModeChoice(ISettingsStore& store);
bool WriteDarkModeChoice(ISettingsStore& store, bool dark);

// How the frame reaches the engine. Shared memory and port 20001 unless a
// known kind and a port from 1 to 65535 were stored.
struct ConnectionChoice {
    RoveraviDirezudada::ConnectionKind kind = RoveraviDirezudada::ConnectionKind::SharedMemory;
    int port = 20001;
    friend bool operator==(const ConnectionChoice&, const ConnectionChoice&) = default;
};
ConnectionChoice ReadConnectionChoice(ISettingsStore& store);
bool WriteConnectionChoice(ISettingsStore& store, const ConnectionChoice& choice);

// A stored size limited to the room there is (both sides at least 1).
ClientSize LimitClientSize(const ClientSize& wanted, const ClientSize& available);

// Writes the four keys (the sizes as integers, the directories as strings;
// without a size, the stored one stays) and flushes the store. False when any
// write or the flush fails.
bool WriteFrameSettings(ISettingsStore& store, const std::optional<ClientSize>& clientSize,
                        const std::string& lastOpenDir, const std::string& lastSaveDir);

// Profile > Watch settings: the seconds between two polls, the PACE a slow
// stretch stays above and the seconds it lasts before it is profiled, and the
// ticks of that profile. The PACE is kept in hundredths.
namespace SettingsKeys {
inline constexpr const char* watchIntervalSeconds = "watch/intervalSeconds";
inline constexpr const char* watchPaceAboveHundredths = "watch/paceAboveHundredths";
inline constexpr const char* watchForAtLeastSeconds = "watch/forAtLeastSeconds";
inline constexpr const char* watchCaptureTicks = "watch/captureTicks";
}  // namespace SettingsKeys

// What a watch started from the window does, and the values it accepts.
struct WatchChoice {
    int intervalSeconds = 5;
    double paceAbove = 1.2;
    int forAtLeastSeconds = 30;
    int captureTicks = 400;
    friend bool operator==(const WatchChoice&, const WatchChoice&) = default;
};
namespace WatchLimits {
inline constexpr int minIntervalSeconds = 1;
inline constexpr int maxIntervalSeconds = 3600;
inline constexpr double minPaceAbove = 0.01;
inline constexpr double maxPaceAbove = 100.0;
inline constexpr int minForAtLeastSeconds = 1;
inline constexpr int maxForAtLeastSeconds = 86400;
inline constexpr int minCaptureTicks = 60;
inline constexpr int maxCaptureTicks = 100000;
}  // namespace WatchLimits
// Each value as stored when it is within its limits, else its default.
WatchChoice ReadWatchChoice(ISettingsStore& store);
bool WriteWatchChoice(ISettingsStore& store, const WatchChoice& choice);

}  // namespace Orvanta
