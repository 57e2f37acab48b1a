#pragma once

#include "settings/LegacyRegistry.h"
#include "settings/SettingsFileSystem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvanta {

// Which store the program runs on.
enum class SettingsStoreKind {
    File,             // the settings file
    ILegacyRegistry,  // the legacy registry key, when migrating it failed and no file exists
};

// "Software\<vendor>\<application>", or "Software\<application>" without a vendor.
std::string LegacyKeyPath(const std::string& vendorName, const std::string& applicationName);

// The same key below "Software\": "<vendor>\<application>", or "<application>"
// without a vendor. The toolkit's registry store takes its key in this form and
// puts "Software\" in front itself.
std::string LegacyKeyBelowSoftware(const std::string& vendorName, const std::string& applicationName);

// Moves the values of the legacy registry key into the settings file, once: the
// values are written to a temporary file beside it, read back and compared, and
// only then is the file put in place (never over an existing one) and the key
// deleted. Every failure keeps the key and falls back to the file, when one
// exists by then, or to the key itself.
SettingsStoreKind MigrateLegacySettings(ILegacyRegistry& registry, ISettingsFileSystem& files,
                                        const std::string& settingsPath, const std::string& legacyKeyPath);

// The choice at start-up: an existing settings file wins; otherwise an existing
// legacy key is migrated; otherwise the (new) settings file is used. registry
// is null on systems without one.
SettingsStoreKind ChooseSettingsStore(ILegacyRegistry* registry, ISettingsFileSystem& files,
                                      const std::string& settingsPath, const std::string& legacyKeyPath);

class ISettingsStore;

// The paths of the recent files' list as earlier versions kept it (one text,
// a path a line): empty lines and repeats left out (on Windows regardless of
// letter case and of the kind of slash), at most capacity of them.
std::vector<std::string> LegacyRecentPaths(const std::string& text, std::size_t capacity);

// Moves the recent files' list from its old key into its group
// (SettingsKeys::recentFilesGroup), once: the old key is removed only after
// the paths are written and flushed. A list already in the group is kept and
// the old key just removed. True when there was an old key and it is gone.
bool MoveLegacyRecentFiles(ISettingsStore& store, std::size_t capacity);

// The directory part of a file path (either separator); empty when it has none.
std::string DirectoryOf(const std::string& path);

}  // namespace Orvanta
