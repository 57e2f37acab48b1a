#pragma once

#include "settings/LegacyRegistry.h"
#include "settings/SettingsEntry.h"
#include "settings/SettingsStore.h"

#include <string>

namespace Orvanta {

// Reads a registry key, with everything below it, into records. Paths are
// prefix + "/" + name. False on the first problem: counts that can't be read or
// don't match the enumeration, a default (unnamed) value, a value of a kind the
// settings file can't hold, or a subkey that can't be opened or read.
bool CollectRegistryEntries(IRegistryKey& key, const std::string& prefix, SettingsEntries& list);

// The same walk over a settings store: the entries of the group (each read as a
// string) first, then each subgroup. The top level is the empty group path.
bool CollectConfigEntries(ISettingsStore& store, const std::string& groupPath, SettingsEntries& list);

}  // namespace Orvanta
