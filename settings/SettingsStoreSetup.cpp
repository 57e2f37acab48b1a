/*
 * Builds the program's global toolkit configuration at start-up and explains why its file can't be
 * written. InstallSettingsStore works out the path, lets the settings code move or migrate older
 * data, opens the store that code chose and hands it to wxConfigBase. The order matters: the old
 * file is moved before the choice is made, since the choice depends on whether a file exists at
 * the path.
 */
#include "settings/SettingsStoreSetup.h"

#include "common/AppIdentity.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsMigration.h"
#include "settings/WinLegacyRegistry.h"
#include "settings/WxConfigSettingsStore.h"
#include "settings/WxSettingsFileSystem.h"

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#if defined(__WINDOWS__)
#include <wx/msw/regconf.h>
#endif

#include <cstdlib>
#include <memory>

namespace Orvanta {

namespace {

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

std::unique_ptr<wxConfigBase> OpenFileStore(ISettingsFileSystem& files, const std::string& path)
{
    // The folder is made before the store opens, so that a later flush has a place to write to. A
    // store is returned even when the folder can't be made.
    files.MakeDirectories(DirectoryOf(path));
    return OpenWxFileStore(path);
}

#if defined(__WINDOWS__)
// The store on the legacy key itself. The toolkit puts "Software\\" in front of
// the local key it is given, so it gets the key's path below that.
std::unique_ptr<wxConfigBase> OpenRegistryStore()
{
    const std::string localKey = LegacyKeyBelowSoftware(ORVANTA_VENDOR_NAME, ORVANTA_APP_NAME);
    auto store = std::make_unique<wxRegConfig>(ORVANTA_APP_NAME, ORVANTA_VENDOR_NAME, wxString::FromUTF8(localKey),
                                               wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    // Values come back as stored, with a text such as "%TEMP%" left as it is; the file store is
    // set the same way.
    store->SetExpandEnvVars(false);
    return store;
}
#endif

}  // namespace

wxString SettingsFilePath()
{
#if defined(__WINDOWS__) || defined(__WXOSX__)
    return wxFileName(wxStandardPaths::Get().GetUserDataDir(), settingsFileName).GetFullPath();
#else
    // The application object may not exist yet, in which case the built-in name stands in for its
    // name.
    return wxString::FromUTF8(XdgSettingsPath(std::getenv("XDG_CONFIG_HOME"), ToUtf8(wxGetHomeDir()),
                                              ToUtf8(wxTheApp != nullptr ? wxTheApp->GetAppName() : ORVANTA_APP_NAME)));
#endif
}

void InstallSettingsStore()
{
    // Lasts until the function returns, so it covers the move, the migration and the opening.
    const wxLogNull quiet;

    WxSettingsFileSystem files;
    std::string path = ToUtf8(SettingsFilePath());
#if !defined(__WINDOWS__) && !defined(__WXOSX__)
    // Earlier versions kept the file in a folder of its own in the home folder.
    const std::string appName = wxTheApp != nullptr ? ToUtf8(wxTheApp->GetAppName()) : ORVANTA_APP_NAME;
    // From here on path may be the old place, when the move failed, so the rest must use it and
    // not ask SettingsFilePath again.
    path = MoveOldSettingsFile(files, OldUnixSettingsPath(ToUtf8(wxGetHomeDir()), appName), path);
#endif
    const std::string legacyKeyPath = LegacyKeyPath(ORVANTA_VENDOR_NAME, ORVANTA_APP_NAME);
    const std::unique_ptr<ILegacyRegistry> registry = OpenCurrentUserRegistry();

    std::unique_ptr<wxConfigBase> store;
    switch (ChooseSettingsStore(registry.get(), files, path, legacyKeyPath)) {
    case SettingsStoreKind::File:
        store = OpenFileStore(files, path);
        break;
    case SettingsStoreKind::ILegacyRegistry:
#if defined(__WINDOWS__)
        store = OpenRegistryStore();
#else
        // Without a registry ChooseSettingsStore returns File, so this branch only keeps the
        // switch complete and store never null.
        store = OpenFileStore(files, path);
#endif
        break;
    }
    // Set takes ownership of the new store and returns the previous one, or null, which delete
    // accepts. Pointers to the previous configuration are invalid after this.
    delete wxConfigBase::Set(store.release());
}

std::string SettingsWriteProblem(const std::string& path)
{
    const wxString file = wxString::FromUTF8(path);
    if (wxFileName::DirExists(file)) {
        return "a folder is in the place of the settings file " + path + ".";
    }
    if (wxFileName::FileExists(file)) {
        if (!wxFileName::IsFileWritable(file)) {
            return "the settings file " + path + " is read-only.";
        }
    }
    // The nearest folder that exists must take a new file (the settings file
    // is replaced by writing a new one beside it).
    wxFileName folder = wxFileName::DirName(wxFileName(file).GetPath());
    // With "/home/u/.config/App/preferences.ini" and only "/home/u" present, this drops "App" and
    // then ".config" and tests "/home/u", where the missing folders would have to be made.
    while (!folder.DirExists() && folder.GetDirCount() > 0) {
        folder.RemoveLastDir();
    }
    const wxString folderPath = folder.GetPath();
    // The first test covers a path of which no folder exists at all, where the loop ran out of
    // parts.
    if (!folder.DirExists() || !wxFileName::IsDirWritable(folderPath)) {
        return "the folder " + ToUtf8(folderPath) + " is read-only.";
    }
    return {};
}

}  // namespace Orvanta
