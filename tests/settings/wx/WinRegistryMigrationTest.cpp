// The settings migration through the toolkit's registry classes against a
// real Windows registry (Wine's, in the test run): the legacy key's values
// land in the settings file with their kinds, the file is moved into place,
// the key is deleted so that the migration happens once, and an existing
// settings file wins over the key.

#include "settings/SettingsMigration.h"
#include "settings/WinLegacyRegistry.h"
#include "settings/WxConfigSettingsStore.h"
#include "settings/WxSettingsFileSystem.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/msw/registry.h>
#include <wx/utils.h>

#include <fstream>
#include <memory>
#include <string>

using namespace Orvanta;

using namespace Orvanta;

namespace {

// A key of its own below HKCU\Software for each run, removed afterwards.
class LegacyKey {
public:
    LegacyKey() : below("orvanta.example\\Orvanta migration test " + std::to_string(wxGetProcessId())) {}
    ~LegacyKey()
    {
        wxRegKey key(wxRegKey::HKCU, "Software\\" + wxString::FromUTF8(below));
        if (key.Exists()) {
            key.DeleteSelf();
        }
    }
    LegacyKey(const LegacyKey&) = delete;
    LegacyKey& operator=(const LegacyKey&) = delete;

    std::string Path() const { return "Software\\" + below; }
    wxRegKey Key(const wxString& subkey = wxString()) const
    {
        wxString name = "Software\\" + wxString::FromUTF8(below);
        if (!subkey.empty()) {
            name += "\\" + subkey;
        }
        return wxRegKey(wxRegKey::HKCU, name);
    }

private:
    std::string below;
};

class TempFolder {
public:
    TempFolder()
    {
        const wxString file = wxFileName::CreateTempFileName("orvanta-reg-");
        if (!file.empty() && wxRemoveFile(file) && wxFileName::Mkdir(file, wxS_DIR_DEFAULT)) {
            path = file;
        }
    }
    ~TempFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const wxString& name) const { return wxFileName(path, name).GetFullPath().utf8_string(); }
    std::size_t FileCount() const
    {
        wxArrayString files;
        return wxDir::GetAllFiles(path, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    }

    wxString path;
};

void FillLegacyKey(const LegacyKey& legacy)
{
    wxRegKey window = legacy.Key("window");
    ASSERT_TRUE(window.Create());
    ASSERT_TRUE(window.SetValue("w", 1300L));
    wxRegKey files = legacy.Key("files");
    ASSERT_TRUE(files.Create());
    ASSERT_TRUE(files.SetValue("lastOpenDir", "C:\\Reports"));
    wxRegKey root = legacy.Key();
    ASSERT_TRUE(root.SetValue("theme", "dark"));
    const unsigned char bytes[] = {1, 2, 3};
    wxMemoryBuffer buffer;
    buffer.AppendData(bytes, sizeof bytes);
    ASSERT_TRUE(root.SetValue("flags", buffer));
}

TEST(WinRegistryMigration, TheLegacyKeyMovesIntoTheSettingsFileOnce)
{
    LegacyKey legacy;
    FillLegacyKey(legacy);
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string settings = folder.File("preferences.ini");

    const std::unique_ptr<ILegacyRegistry> registry = OpenCurrentUserRegistry();
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->KeyExists(legacy.Path()));
    WxSettingsFileSystem files;
    ASSERT_EQ(ChooseSettingsStore(registry.get(), files, settings, legacy.Path()), SettingsStoreKind::File);
    EXPECT_FALSE(legacy.Key().Exists()) << "deleted once the file was verified";
    EXPECT_EQ(folder.FileCount(), 1u) << "the temporary file was moved into place";

    const std::unique_ptr<wxConfigBase> config = OpenWxFileStore(settings);
    long width = 0;
    EXPECT_TRUE(config->Read("/window/w", &width));
    EXPECT_EQ(width, 1300);
    EXPECT_EQ(config->Read("/files/lastOpenDir", wxString()), "C:\\Reports");
    EXPECT_EQ(config->Read("/theme", wxString()), "dark");
    EXPECT_TRUE(config->HasEntry("/flags"));

    // The next start finds the file and leaves a new key of the same name alone.
    wxRegKey again = legacy.Key();
    ASSERT_TRUE(again.Create());
    ASSERT_TRUE(again.SetValue("theme", "light"));
    EXPECT_EQ(ChooseSettingsStore(registry.get(), files, settings, legacy.Path()), SettingsStoreKind::File);
    EXPECT_TRUE(legacy.Key().Exists());
    EXPECT_EQ(OpenWxFileStore(settings)->Read("/theme", wxString()), "dark");
}

TEST(WinRegistryMigration, WithoutAKeyTheNewSettingsFileIsUsed)
{
    LegacyKey legacy;
    TempFolder folder;
    const std::unique_ptr<ILegacyRegistry> registry = OpenCurrentUserRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_FALSE(registry->KeyExists(legacy.Path()));
    WxSettingsFileSystem files;
    EXPECT_EQ(ChooseSettingsStore(registry.get(), files, folder.File("preferences.ini"), legacy.Path()),
              SettingsStoreKind::File);
    EXPECT_FALSE(legacy.Key().Exists());
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The toolkit's base library only: no window is opened.
    const wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        return 1;
    }
    wxTheApp->SetAppName("Orvanta");
    return RUN_ALL_TESTS();
}
