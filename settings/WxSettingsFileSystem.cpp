#include "settings/WxSettingsFileSystem.h"

#include "settings/WxConfigSettingsStore.h"

#include <wx/confbase.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

#if defined(__WINDOWS__)
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Orvanta {

namespace {

wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

#if !defined(__WINDOWS__)
ISettingsFileSystem::MoveResult LinkThenUnlink(const char* from, const char* to)
{
    if (link(from, to) != 0) {
        return errno == EEXIST ? ISettingsFileSystem::MoveResult::TargetExists
                               : ISettingsFileSystem::MoveResult::Failed;
    }
    unlink(from);
    return ISettingsFileSystem::MoveResult::Moved;
}
#endif

}  // namespace

bool WxSettingsFileSystem::FileExists(const std::string& path)
{
    return wxFileName::FileExists(FromUtf8(path));
}

bool WxSettingsFileSystem::MakeDirectories(const std::string& directory)
{
    const wxString dir = FromUtf8(directory);
    if (dir.empty() || wxFileName::DirExists(dir)) {
        return true;
    }
    return wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

std::string WxSettingsFileSystem::CreateTempFile(const std::string& prefix)
{
    const wxString path = wxFileName::CreateTempFileName(FromUtf8(prefix));
    const wxScopedCharBuffer utf8 = path.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

ISettingsFileSystem::MoveResult WxSettingsFileSystem::MoveWithoutReplacing(const std::string& from,
                                                                           const std::string& to)
{
#if defined(__WINDOWS__)
    // Without MOVEFILE_REPLACE_EXISTING an existing settings file is never replaced.
    if (MoveFileExW(FromUtf8(from).wc_str(), FromUtf8(to).wc_str(), MOVEFILE_WRITE_THROUGH)) {
        return MoveResult::Moved;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? MoveResult::TargetExists : MoveResult::Failed;
#else
    // The paths are UTF-8, as file names are here.
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return MoveResult::Moved;
    }
    if (errno == EEXIST) {
        return MoveResult::TargetExists;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return MoveResult::Failed;
    }
    // The file system can't rename without replacing; a hard link can.
#endif
    return LinkThenUnlink(from.c_str(), to.c_str());
#endif
}

void WxSettingsFileSystem::RemoveFile(const std::string& path)
{
    const wxString name = FromUtf8(path);
    if (wxFileName::FileExists(name)) {
        wxRemoveFile(name);
    }
}

std::unique_ptr<ISettingsStore> WxSettingsFileSystem::OpenFileStore(const std::string& path)
{
    return std::make_unique<WxConfigSettingsStore>(OpenWxFileStore(path));
}

}  // namespace Orvanta
