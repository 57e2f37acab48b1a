#pragma once

#include "settings/LegacyRegistry.h"
#include "settings/SettingsFileSystem.h"

#include <string>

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

// The directory part of a file path (either separator); empty when it has none.
std::string DirectoryOf(const std::string& path);

}  // namespace Orvanta
