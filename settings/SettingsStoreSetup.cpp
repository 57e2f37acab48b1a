#include "settings/SettingsStoreSetup.h"

#include "common/AppIdentity.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsMigration.h"
#include "settings/WinLegacyRegistry.h"
#include "settings/WxConfigSettingsStore.h"
#include "settings/WxSettingsFileSystem.h"

#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#if defined(__WINDOWS__)
#include <wx/msw/regconf.h>
#endif

#include <memory>

namespace {

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

std::unique_ptr<wxConfigBase> OpenFileStore(SettingsFileSystem& files, const std::string& path)
{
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
    store->SetExpandEnvVars(false);
    return store;
}
#endif

}  // namespace

wxString SettingsFilePath()
{
    return wxFileName(wxStandardPaths::Get().GetUserDataDir(), settingsFileName).GetFullPath();
}

void InstallSettingsStore()
{
    const wxLogNull quiet;

    const std::string path = ToUtf8(SettingsFilePath());
    const std::string legacyKeyPath = LegacyKeyPath(ORVANTA_VENDOR_NAME, ORVANTA_APP_NAME);
    WxSettingsFileSystem files;
    const std::unique_ptr<LegacyRegistry> registry = OpenCurrentUserRegistry();

    std::unique_ptr<wxConfigBase> store;
    switch (ChooseSettingsStore(registry.get(), files, path, legacyKeyPath)) {
    case SettingsStoreKind::File:
        store = OpenFileStore(files, path);
        break;
    case SettingsStoreKind::LegacyRegistry:
#if defined(__WINDOWS__)
        store = OpenRegistryStore();
#else
        store = OpenFileStore(files, path);
#endif
        break;
    }
    delete wxConfigBase::Set(store.release());
}
