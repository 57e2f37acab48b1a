#pragma once

#include "settings/SettingsFileSystem.h"
#include "settings/SettingsStore.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvanta {

// A settings file as text values under absolute paths, the way the file store
// keeps them: integers in decimal, bytes in hex.
using SettingsFileContents = std::map<std::string, std::string>;

// Files and settings stores held in memory, with switchable faults, for the
// migration tests. A store writes its file only when flushed, like the file
// store.
class InMemorySettingsFiles final : public ISettingsFileSystem {
public:
    std::map<std::string, SettingsFileContents> files;
    std::set<std::string> directories;

    // Faults.
    bool failMakeDirectories = false;
    bool failCreateTempFile = false;
    bool failFlush = false;
    std::set<std::string> failWritesTo;               // store paths whose write fails
    std::set<std::string> readBackDifferent;          // store paths that read back altered
    bool flushAddsStrayEntry = false;                 // the flushed file holds one entry more
    MoveResult forcedMoveResult = MoveResult::Moved;  // anything but Moved fails the move
    std::function<void()> beforeMove;                 // runs first in MoveWithoutReplacing

    // What happened, in order: "mkdir <dir>", "temp <path>", "write <path>",
    // "flush <file>", "read <path>", "move <from> <to>", "remove <path>".
    std::vector<std::string>* events = nullptr;

    bool FileExists(const std::string& path) override;
    bool MakeDirectories(const std::string& directory) override;
    std::string CreateTempFile(const std::string& prefix) override;
    MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to) override;
    void RemoveFile(const std::string& path) override;
    std::unique_ptr<ISettingsStore> OpenFileStore(const std::string& path) override;

    void Log(const std::string& event) const;

private:
    int tempCounter = 0;
};

// A store on a map, with no file behind it (for the settings key tests).
class InMemorySettingsStore final : public ISettingsStore {
public:
    explicit InMemorySettingsStore(SettingsFileContents* target = nullptr, InMemorySettingsFiles* owner = nullptr,
                                   std::string fileName = {});

    SettingsFileContents values;
    int flushCount = 0;

    bool WriteString(const std::string& path, const std::string& value) override;
    bool WriteInteger(const std::string& path, std::int64_t value) override;
    bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& value) override;
    bool ReadString(const std::string& path, std::string& value) override;
    bool ReadInteger(const std::string& path, std::int64_t& value) override;
    bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& value) override;
    bool ListEntries(const std::string& group, std::vector<std::string>& names) override;
    bool ListGroups(const std::string& group, std::vector<std::string>& names) override;
    bool DeleteEntry(const std::string& path) override;
    bool Flush() override;

private:
    bool Write(const std::string& path, const std::string& text);
    bool Read(const std::string& path, std::string& text);

    SettingsFileContents* target;
    InMemorySettingsFiles* owner;
    std::string fileName;
};

}  // namespace Orvanta
