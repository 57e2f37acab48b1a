/*
 * Keeps whole settings files as maps of path to text and lets stores work on copies of them.
 * OpenFileStore gives a store the address of one file's map; the store copies it on construction,
 * its reads, writes and deletions touch just the copy, and Flush puts the copy back. Both classes
 * report to one event log, so a test can check the order of file and store operations. A file must
 * stay under its path until the stores opened on it have been flushed for the last time.
 */
#include "tests/settings/InMemorySettingsFiles.h"

#include <charconv>
#include <cstdio>

namespace Orvanta {

namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[3] = {};
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

// An odd length is refused before bytes is touched; a bad digit leaves the pairs decoded so far.
// Empty text is valid and gives no bytes.
bool FromHex(const std::string& text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto result = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The end pointer matters as well: for "1g" from_chars reads the 1 and reports success,
        // one character short.
        if (result.ec != std::errc() || result.ptr != text.data() + i + 2) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

// The group a path is in, and its last name: "/a/b/c" is in "/a/b" as "c".
void SplitStorePath(const std::string& path, std::string& group, std::string& name)
{
    const std::size_t slash = path.find_last_of('/');
    // "/top" has its only slash at 0, where substr would give an empty group instead of "/".
    group = slash == 0 ? std::string("/") : path.substr(0, slash);
    name = path.substr(slash + 1);
}

std::string Normalised(const std::string& group)
{
    return group.empty() ? std::string("/") : group;
}

}  // namespace

void InMemorySettingsFiles::Log(const std::string& event) const
{
    if (events != nullptr) {
        events->push_back(event);
    }
}

bool InMemorySettingsFiles::FileExists(const std::string& path)
{
    return files.count(path) != 0;
}

bool InMemorySettingsFiles::MakeDirectories(const std::string& directory)
{
    Log("mkdir " + directory);
    if (failMakeDirectories) {
        return false;
    }
    directories.insert(directory);
    return true;
}

std::string InMemorySettingsFiles::CreateTempFile(const std::string& prefix)
{
    if (failCreateTempFile) {
        return {};
    }
    const std::string path = prefix + "tmp" + std::to_string(++tempCounter);
    // Indexing alone creates the entry, so the temporary file exists, empty, from here on.
    files[path];
    Log("temp " + path);
    return path;
}

ISettingsFileSystem::MoveResult InMemorySettingsFiles::MoveWithoutReplacing(const std::string& from,
                                                                            const std::string& to)
{
    Log("move " + from + " " + to);
    // Runs before the forced result and the existence check, so a file it creates at the target
    // can make the move end in TargetExists.
    if (beforeMove) {
        beforeMove();
    }
    if (forcedMoveResult != MoveResult::Moved) {
        return forcedMoveResult;
    }
    if (files.count(to) != 0) {
        return MoveResult::TargetExists;
    }
    const auto source = files.find(from);
    if (source == files.end()) {
        return MoveResult::Failed;
    }
    // Adding to a std::map leaves iterators valid, so source can still be read and erased.
    files[to] = source->second;
    files.erase(source);
    return MoveResult::Moved;
}

void InMemorySettingsFiles::RemoveFile(const std::string& path)
{
    Log("remove " + path);
    files.erase(path);
}

std::unique_ptr<ISettingsStore> InMemorySettingsFiles::OpenFileStore(const std::string& path)
{
    // Indexing creates an empty file if there is none. The pointer stays good while other files
    // come and go, since std::map doesn't move its elements.
    auto store = std::make_unique<InMemorySettingsStore>(&files[path], this, path);
    return store;
}

InMemorySettingsStore::InMemorySettingsStore(SettingsFileContents* file, InMemorySettingsFiles* files, std::string name)
    : target(file), owner(files), fileName(std::move(name))
{
    if (target != nullptr) {
        values = *target;
    }
}

bool InMemorySettingsStore::Write(const std::string& path, const std::string& text)
{
    if (owner != nullptr) {
        owner->Log("write " + path);
        // A refused write leaves the old value in place.
        if (owner->failWritesTo.count(path) != 0) {
            return false;
        }
    }
    values[path] = text;
    return true;
}

bool InMemorySettingsStore::Read(const std::string& path, std::string& text)
{
    if (owner != nullptr) {
        owner->Log("read " + path);
    }
    const auto found = values.find(path);
    if (found == values.end()) {
        return false;
    }
    text = found->second;
    if (owner != nullptr && owner->readBackDifferent.count(path) != 0) {
        // Only the text handed out is altered: 900 reads back as 9000, still a number but the
        // wrong one. Hex gets an odd length, which FromHex refuses.
        text += "0";
    }
    return true;
}

bool InMemorySettingsStore::WriteString(const std::string& path, const std::string& value)
{
    return Write(path, value);
}

bool InMemorySettingsStore::WriteInteger(const std::string& path, std::int64_t value)
{
    return Write(path, std::to_string(value));
}

bool InMemorySettingsStore::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& value)
{
    return Write(path, Hex(value));
}

bool InMemorySettingsStore::ReadString(const std::string& path, std::string& value)
{
    return Read(path, value);
}

bool InMemorySettingsStore::ReadInteger(const std::string& path, std::int64_t& value)
{
    std::string text;
    if (!Read(path, text)) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" fails, though value has been set to 12 by then.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool InMemorySettingsStore::ReadBytes(const std::string& path, std::vector<std::uint8_t>& value)
{
    std::string text;
    return Read(path, text) && FromHex(text, value);
}

bool InMemorySettingsStore::ListEntries(const std::string& group, std::vector<std::string>& names)
{
    // Names come in the map's sorted order, not in the order of writing.
    for (const auto& [path, text] : values) {
        std::string entryGroup;
        std::string name;
        SplitStorePath(path, entryGroup, name);
        if (entryGroup == Normalised(group)) {
            names.push_back(name);
        }
    }
    return true;
}

bool InMemorySettingsStore::ListGroups(const std::string& group, std::vector<std::string>& names)
{
    // The closing slash keeps "/window" from matching "/windows/x".
    const std::string base = Normalised(group) == "/" ? std::string("/") : group + "/";
    for (const auto& [path, text] : values) {
        if (path.compare(0, base.size(), base) != 0) {
            continue;
        }
        const std::string rest = path.substr(base.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string name = rest.substr(0, slash);
        // Paths of one group are neighbours in the sorted map, so comparing with the last name is
        // enough to avoid repeats.
        if (names.empty() || names.back() != name) {
            names.push_back(name);
        }
    }
    return true;
}

bool InMemorySettingsStore::DeleteEntry(const std::string& path)
{
    if (owner != nullptr) {
        owner->Log("delete " + path);
    }
    values.erase(path);
    return true;
}

bool InMemorySettingsStore::Flush()
{
    // Failed flushes count too.
    ++flushCount;
    if (owner != nullptr) {
        owner->Log("flush " + fileName);
        if (owner->failFlush) {
            return false;
        }
    }
    if (target != nullptr) {
        *target = values;
        // The stray entry goes into the file but not into values, so it shows only in a store
        // opened afterwards.
        if (owner != nullptr && owner->flushAddsStrayEntry) {
            (*target)["/stray"] = "1";
        }
    }
    return true;
}

}  // namespace Orvanta
