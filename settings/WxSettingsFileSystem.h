#pragma once

#include "settings/SettingsFileSystem.h"

namespace Orvanta {

// The real file system, through the toolkit's file functions; the rename that
// never replaces is the platform layer's.
class WxSettingsFileSystem final : public ISettingsFileSystem {
public:
    bool FileExists(const std::string& path) override;
    bool MakeDirectories(const std::string& directory) override;
    std::string CreateTempFile(const std::string& prefix) override;
    MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to) override;
    void RemoveFile(const std::string& path) override;
    std::unique_ptr<ISettingsStore> OpenFileStore(const std::string& path) override;
};

}  // namespace Orvanta
