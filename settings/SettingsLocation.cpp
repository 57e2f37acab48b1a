#include "settings/SettingsLocation.h"

#include "settings/SettingsKeys.h"
#include "settings/SettingsMigration.h"

namespace Orvanta {

std::string XdgSettingsPath(const char* xdgConfigHome, const std::string& home, const std::string& applicationName)
{
    // XDG_CONFIG_HOME counts only when it is an absolute path; a relative or
    // empty value falls back to ~/.config.
    const std::string configHome =
        xdgConfigHome != nullptr && xdgConfigHome[0] == '/' ? std::string(xdgConfigHome) : home + "/.config";
    return configHome + "/" + applicationName + "/" + settingsFileName;
}

std::string OldUnixSettingsPath(const std::string& home, const std::string& applicationName)
{
    return home + "/." + applicationName + "/" + settingsFileName;
}

std::string MoveOldSettingsFile(ISettingsFileSystem& files, const std::string& oldPath, const std::string& newPath)
{
    if (files.FileExists(newPath) || !files.FileExists(oldPath)) {
        return newPath;
    }
    if (!files.MakeDirectories(DirectoryOf(newPath))) {
        return oldPath;
    }
    switch (files.MoveWithoutReplacing(oldPath, newPath)) {
    case ISettingsFileSystem::MoveResult::Moved:
    case ISettingsFileSystem::MoveResult::TargetExists:  // another start moved it meanwhile
        return newPath;
    case ISettingsFileSystem::MoveResult::Failed:
        break;
    }
    return oldPath;
}

}  // namespace Orvanta
