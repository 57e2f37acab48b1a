/*
 * Flattens a tree of settings into one list of records with absolute paths, from either a registry
 * key or a settings store. Both walks go depth first, adding a group's own values before those of
 * its subgroups, and pass the growing path down as they recurse. The first failure ends the whole
 * walk through every level. Records added before it stay in the list, so a caller must not take
 * the list as complete after false.
 */
#include "settings/SettingsCollection.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orvanta {

namespace {

// Moves the value's data into the record, leaving value spent. False for a type with no matching
// kind; the path is already set by then, so the entry is to be dropped.
bool ToEntry(const std::string& path, RegistryValue&& value, SettingsEntry& entry)
{
    entry.path = path;
    switch (value.type) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
        entry.kind = SettingsEntry::Kind::String;
        entry.stringValue = std::move(value.text);
        return true;
    case RegistryValueType::Binary:
        entry.kind = SettingsEntry::Kind::Bytes;
        entry.byteValue = std::make_shared<const std::vector<std::uint8_t>>(std::move(value.bytes));
        return true;
    case RegistryValueType::Dword:
        entry.kind = SettingsEntry::Kind::Integer;
        // The 32-bit number, sign-extended.
        entry.integerValue = static_cast<std::int32_t>(value.dword);
        return true;
    case RegistryValueType::Qword:
        entry.kind = SettingsEntry::Kind::Integer;
        // Keeps the 64 bits and reads them as signed: all bits set becomes -1.
        entry.integerValue = static_cast<std::int64_t>(value.qword);
        return true;
    case RegistryValueType::Other:
        break;
    }
    return false;
}

}  // namespace

bool CollectRegistryEntries(IRegistryKey& key, const std::string& prefix, SettingsEntries& list)
{
    std::size_t subkeyCount = 0;
    std::size_t valueCount = 0;
    if (!key.QueryCounts(subkeyCount, valueCount)) {
        return false;
    }

    std::vector<std::string> valueNames;
    // The count is compared as well, so that an enumeration that ends early without an error, or a
    // key that changes meanwhile, isn't taken for a full one.
    if (!key.EnumerateValueNames(valueNames) || valueNames.size() != valueCount) {
        return false;
    }
    for (const std::string& name : valueNames) {
        if (name.empty()) {
            return false;  // the key's default value has no place in the file
        }
        RegistryValue value;
        if (!key.ReadValue(name, value)) {
            return false;
        }
        SettingsEntry entry;
        if (!ToEntry(prefix + "/" + name, std::move(value), entry)) {
            return false;
        }
        list.push_back(std::move(entry));
    }

    std::vector<std::string> subkeyNames;
    if (!key.EnumerateSubkeyNames(subkeyNames) || subkeyNames.size() != subkeyCount) {
        return false;
    }
    for (const std::string& name : subkeyNames) {
        // The subkey stays open while everything below it is read, so one key is open per level of
        // nesting.
        const std::unique_ptr<IRegistryKey> subkey = key.OpenSubkey(name);
        if (!subkey || !CollectRegistryEntries(*subkey, prefix + "/" + name, list)) {
            return false;
        }
    }
    return true;
}

bool CollectConfigEntries(ISettingsStore& store, const std::string& groupPath, SettingsEntries& list)
{
    // Only the listing calls get "/" for the top level. Paths are built from the empty groupPath,
    // so a top-level value w becomes "/w" and not "//w".
    const std::string group = groupPath.empty() ? std::string("/") : groupPath;

    std::vector<std::string> entryNames;
    if (!store.ListEntries(group, entryNames)) {
        return false;
    }
    for (const std::string& name : entryNames) {
        SettingsEntry entry;
        entry.path = groupPath + "/" + name;
        entry.kind = SettingsEntry::Kind::String;
        if (!store.ReadString(entry.path, entry.stringValue)) {
            return false;
        }
        list.push_back(std::move(entry));
    }

    std::vector<std::string> groupNames;
    if (!store.ListGroups(group, groupNames)) {
        return false;
    }
    for (const std::string& name : groupNames) {
        if (!CollectConfigEntries(store, groupPath + "/" + name, list)) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvanta
