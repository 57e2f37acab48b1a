/*
 * Carries out the settings code's file operations through wxWidgets, turning UTF-8 paths into
 * wxString on the way in and back into UTF-8 on the way out. The rename goes to the platform layer
 * instead, and its outcome is mapped to the interface's own result type.
 */
#include "settings/WxSettingsFileSystem.h"

#include "common/WxUtf8.h"
#include "platform/MoveFile.h"
#include "settings/WxConfigSettingsStore.h"

#include <wx/confbase.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

namespace Orvanta {

using Orvanta::Wx::FromUtf8;

bool WxSettingsFileSystem::FileExists(const std::string& path)
{
    return wxFileName::FileExists(FromUtf8(path));
}

bool WxSettingsFileSystem::MakeDirectories(const std::string& directory)
{
    const wxString dir = FromUtf8(directory);
    // An empty name and a directory that already exists both count as success; otherwise missing
    // parents are created too.
    if (dir.empty() || wxFileName::DirExists(dir)) {
        return true;
    }
    return wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

std::string WxSettingsFileSystem::CreateTempFile(const std::string& prefix)
{
    return Orvanta::Wx::ToUtf8(wxFileName::CreateTempFileName(FromUtf8(prefix)));
}

ISettingsFileSystem::MoveResult WxSettingsFileSystem::MoveWithoutReplacing(const std::string& from,
                                                                           const std::string& to)
{
    switch (Orvanta::MoveWithoutReplacing(from, to)) {
    case MoveOutcome::Moved:
        return MoveResult::Moved;
    case MoveOutcome::TargetExists:
        return MoveResult::TargetExists;
    case MoveOutcome::Failed:
        break;
    }
    return MoveResult::Failed;
}

void WxSettingsFileSystem::RemoveFile(const std::string& path)
{
    const wxString name = FromUtf8(path);
    // A path with no file is left alone, so removing it twice does no harm.
    if (wxFileName::FileExists(name)) {
        wxRemoveFile(name);
    }
}

std::unique_ptr<ISettingsStore> WxSettingsFileSystem::OpenFileStore(const std::string& path)
{
    // The returned store owns the file store and closes it when destroyed.
    return std::make_unique<WxConfigSettingsStore>(OpenWxFileStore(path));
}

}  // namespace Orvanta
