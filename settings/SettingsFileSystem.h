#pragma once

#include "settings/SettingsStore.h"

#include <memory>
#include <string>

namespace Orvanta {

// The file operations of opening and migrating the settings store, so the
// migration can be driven against a real directory or an in-memory one.
class ISettingsFileSystem {
public:
    enum class MoveResult { Moved, TargetExists, Failed };

    virtual ~ISettingsFileSystem() = default;

    virtual bool FileExists(const std::string& path) = 0;
    // Creates the directory with all missing parents (permission 0777 before
    // the user's mask); true when it exists afterwards.
    virtual bool MakeDirectories(const std::string& directory) = 0;
    // Creates a new, unique, empty file whose name starts with prefix. Empty on
    // failure.
    virtual std::string CreateTempFile(const std::string& prefix) = 0;
    // Renames from to to, never replacing an existing to.
    virtual MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to) = 0;
    virtual void RemoveFile(const std::string& path) = 0;
    // A file store on path (the file need not exist yet). Null when it can't be
    // opened.
    virtual std::unique_ptr<ISettingsStore> OpenFileStore(const std::string& path) = 0;
};

}  // namespace Orvanta
