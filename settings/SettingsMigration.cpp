/*
 * Picks the store to run on at start-up and, when there is a legacy registry key but no settings
 * file, copies the key's values into a new file. ChooseSettingsStore hands over to
 * MigrateLegacySettings, which collects the values in memory, writes them to a temporary file,
 * checks that file through a second store and then moves it into place. The key is deleted only
 * after that move, or when it held no values. MoveLegacyRecentFiles is a separate step on a store
 * that is already open: it splits the old recent files' text into numbered values.
 */
#include "settings/SettingsMigration.h"

#include "settings/SettingsCollection.h"
#include "settings/SettingsEntry.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvanta {

namespace {

// The entry's kind selects the one field that counts. A Bytes entry without byteValue is a
// failure, which stops the whole migration instead of dropping that value.
bool WriteEntry(ISettingsStore& store, const SettingsEntry& entry)
{
    switch (entry.kind) {
    case SettingsEntry::Kind::String:
        return store.WriteString(entry.path, entry.stringValue);
    case SettingsEntry::Kind::Integer:
        return store.WriteInteger(entry.path, entry.integerValue);
    case SettingsEntry::Kind::Bytes:
        return entry.byteValue && store.WriteBytes(entry.path, *entry.byteValue);
    }
    return false;
}

bool ReadsBackEqual(ISettingsStore& store, const SettingsEntry& entry)
{
    switch (entry.kind) {
    case SettingsEntry::Kind::String: {
        std::string value;
        return store.ReadString(entry.path, value) && value == entry.stringValue;
    }
    case SettingsEntry::Kind::Integer: {
        std::int64_t value = 0;
        return store.ReadInteger(entry.path, value) && value == entry.integerValue;
    }
    case SettingsEntry::Kind::Bytes: {
        std::vector<std::uint8_t> value;
        return entry.byteValue && store.ReadBytes(entry.path, value) && value == *entry.byteValue;
    }
    }
    return false;
}

// Stops at the first value that can't be written. The store is destroyed on return, so VerifyAll
// opens the same path only after this one has let go of it.
bool WriteAll(ISettingsFileSystem& files, const std::string& tempPath, const SettingsEntries& entries)
{
    const std::unique_ptr<ISettingsStore> store = files.OpenFileStore(tempPath);
    if (!store) {
        return false;
    }
    for (const SettingsEntry& entry : entries) {
        if (!WriteEntry(*store, entry)) {
            return false;
        }
    }
    return store->Flush();
}

bool VerifyAll(ISettingsFileSystem& files, const std::string& tempPath, const SettingsEntries& entries)
{
    const std::unique_ptr<ISettingsStore> store = files.OpenFileStore(tempPath);
    if (!store) {
        return false;
    }
    SettingsEntries readBack;
    // The loop below finds missing and altered values but not surplus ones, so the counts are
    // compared too: 5 collected entries and 6 in the file is a failure.
    if (!CollectConfigEntries(*store, "", readBack) || readBack.size() != entries.size()) {
        return false;
    }
    for (const SettingsEntry& entry : entries) {
        if (!ReadsBackEqual(*store, entry)) {
            return false;
        }
    }
    return true;
}

// The fallback after a failed migration. It looks for the file again because another start may
// have created it since ChooseSettingsStore found none.
SettingsStoreKind FileIfPresentElseRegistry(ISettingsFileSystem& files, const std::string& settingsPath)
{
    return files.FileExists(settingsPath) ? SettingsStoreKind::File : SettingsStoreKind::ILegacyRegistry;
}

}  // namespace

std::string LegacyKeyBelowSoftware(const std::string& vendorName, const std::string& applicationName)
{
    // Without a vendor there must be no leading backslash, or LegacyKeyPath would give two in a
    // row after "Software".
    if (vendorName.empty()) {
        return applicationName;
    }
    return vendorName + "\\" + applicationName;
}

std::string LegacyKeyPath(const std::string& vendorName, const std::string& applicationName)
{
    return "Software\\" + LegacyKeyBelowSoftware(vendorName, applicationName);
}

namespace {

// On Windows "C:/Data/A.txt" and "c:\data\a.txt" are the same path. Only the letters A to Z are
// folded; other characters, the bytes of UTF-8 sequences among them, must match exactly.
bool SameRecentPath(const std::string& a, const std::string& b)
{
#ifdef _WIN32
    const auto folded = [](char c) {
        if (c >= 'A' && c <= 'Z') {
            return static_cast<char>(c - 'A' + 'a');
        }
        return c == '/' ? '\\' : c;
    };
    // The sizes are compared first because this form of std::equal takes no end for b and would
    // read past a shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return folded(x) == folded(y); });
#else
    return a == b;
#endif
}

}  // namespace

std::vector<std::string> LegacyRecentPaths(const std::string& text, std::size_t capacity)
{
    std::vector<std::string> paths;
    std::size_t start = 0;
    // With "a\r\n\nb" (5 characters) start goes 0, 3, 4, 6 and the result is "a" and "b". The last
    // line needs no line break: its end is the size, so start becomes size + 1 and the loop stops.
    // A capacity of 0 gives an empty list.
    while (start <= text.size() && paths.size() < capacity) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string path = text.substr(start, end - start);
        if (!path.empty() && path.back() == '\r') {
            path.pop_back();
        }
        const bool repeat = std::any_of(paths.begin(), paths.end(),
                                        [&path](const std::string& kept) { return SameRecentPath(kept, path); });
        if (!path.empty() && !repeat) {
            paths.push_back(std::move(path));
        }
        start = end + 1;
    }
    return paths;
}

bool MoveLegacyRecentFiles(ISettingsStore& store, std::size_t capacity)
{
    // The leading slash makes the path absolute, so the result doesn't depend on the group the
    // store is in at the moment.
    const std::string legacyKey = std::string("/") + SettingsKeys::legacyRecentFiles;
    std::string text;
    if (!store.ReadString(legacyKey, text)) {
        return false;
    }
    const std::string group = std::string("/") + SettingsKeys::recentFilesGroup;
    std::vector<std::string> existing;
    // A group that can't be listed counts as empty, as it doesn't exist before the first move.
    if (!store.ListEntries(group, existing) || existing.empty()) {
        const std::vector<std::string> paths = LegacyRecentPaths(text, capacity);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // The numbers start at 1 and keep the order of the text: the first path goes to
            // "/recentFiles/file1".
            if (!store.WriteString(group + "/file" + std::to_string(i + 1), paths[i])) {
                return false;
            }
        }
        // The old list stays until the new one is safely stored.
        if (!store.Flush()) {
            return false;
        }
    }
    // The removal needs a flush of its own. If that fails, the old key is still in the backing
    // storage, and the next start finds the group filled and only has to remove the key.
    return store.DeleteEntry(legacyKey) && store.Flush();
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        return {};
    }
    // A separator at the very start is the root and is kept: "/a.ini" gives "/", while "/x/a.ini"
    // gives "/x".
    return path.substr(0, separator == 0 ? 1 : separator);
}

SettingsStoreKind MigrateLegacySettings(ILegacyRegistry& registry, ISettingsFileSystem& files,
                                        const std::string& settingsPath, const std::string& legacyKeyPath)
{
    SettingsEntries entries;
    {
        // The key lives in this block only, because Windows doesn't finish deleting a key while a
        // handle to it is open. A collection that fails part way leaves here with the key
        // untouched.
        const std::unique_ptr<IRegistryKey> key = registry.OpenKey(legacyKeyPath);
        if (!key || !CollectRegistryEntries(*key, "", entries)) {
            return FileIfPresentElseRegistry(files, settingsPath);
        }
    }  // the legacy key is closed here

    // No values means nothing to carry over, so the key goes at once and no file is written here.
    if (entries.empty()) {
        registry.DeleteKeyTree(legacyKeyPath);
        return SettingsStoreKind::File;
    }

    if (!files.MakeDirectories(DirectoryOf(settingsPath))) {
        return FileIfPresentElseRegistry(files, settingsPath);
    }
    // The prefix is the settings path itself plus a dot, which puts the temporary file in the same
    // folder, so that the final move stays within it.
    const std::string tempPath = files.CreateTempFile(settingsPath + ".");
    if (tempPath.empty()) {
        return FileIfPresentElseRegistry(files, settingsPath);
    }

    if (WriteAll(files, tempPath, entries) && VerifyAll(files, tempPath, entries)) {
        switch (files.MoveWithoutReplacing(tempPath, settingsPath)) {
        case ISettingsFileSystem::MoveResult::Moved:
            // The result isn't needed: if the key stays, the next start finds the settings file
            // first and doesn't look at the key.
            registry.DeleteKeyTree(legacyKeyPath);
            return SettingsStoreKind::File;
        case ISettingsFileSystem::MoveResult::TargetExists:
            // Another writer created the settings file meanwhile: it wins.
            files.RemoveFile(tempPath);
            return SettingsStoreKind::File;
        case ISettingsFileSystem::MoveResult::Failed:
            break;
        }
    }

    // Reached when the writing, the check or the move failed. The temporary file goes, the key
    // stays, and the next start without a settings file tries again.
    files.RemoveFile(tempPath);
    return FileIfPresentElseRegistry(files, settingsPath);
}

SettingsStoreKind ChooseSettingsStore(ILegacyRegistry* registry, ISettingsFileSystem& files,
                                      const std::string& settingsPath, const std::string& legacyKeyPath)
{
    if (files.FileExists(settingsPath)) {
        return SettingsStoreKind::File;
    }
    if (registry != nullptr && registry->KeyExists(legacyKeyPath)) {
        return MigrateLegacySettings(*registry, files, settingsPath, legacyKeyPath);
    }
    return SettingsStoreKind::File;
}

}  // namespace Orvanta
