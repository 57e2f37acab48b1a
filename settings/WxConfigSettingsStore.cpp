#include "settings/WxConfigSettingsStore.h"
#include "common/WxUtf8.h"

#include <wx/buffer.h>
#include <wx/confbase.h>
#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/string.h>

#include <limits>
#include <utility>

namespace {

using OrvantaWx::FromUtf8;
using OrvantaWx::ToUtf8;

// Enumerations change the store's current path; every call puts it back.
class CurrentPathGuard {
public:
    explicit CurrentPathGuard(wxConfigBase& store) : config(store), saved(store.GetPath()) {}
    ~CurrentPathGuard() { config.SetPath(saved); }
    CurrentPathGuard(const CurrentPathGuard&) = delete;
    CurrentPathGuard& operator=(const CurrentPathGuard&) = delete;

private:
    wxConfigBase& config;
    wxString saved;
};

bool EnterGroup(wxConfigBase& config, const std::string& group)
{
    const wxString path = FromUtf8(group);
    // Entering a group that doesn't exist would create it.
    if (path != "/" && !config.HasGroup(path)) {
        return false;
    }
    config.SetPath(path);
    return true;
}

}  // namespace

WxConfigSettingsStore::WxConfigSettingsStore(wxConfigBase& store) : config(store) {}

WxConfigSettingsStore::WxConfigSettingsStore(std::unique_ptr<wxConfigBase> store)
    : owned(std::move(store)), config(*owned)
{}

WxConfigSettingsStore::~WxConfigSettingsStore() = default;

bool WxConfigSettingsStore::WriteString(const std::string& path, const std::string& value)
{
    return config.Write(FromUtf8(path), FromUtf8(value));
}

bool WxConfigSettingsStore::WriteInteger(const std::string& path, std::int64_t value)
{
    // The store's plain integer write where the value fits (a 32-bit number in
    // the registry store), its 64-bit write otherwise.
    if (value >= std::numeric_limits<long>::min() && value <= std::numeric_limits<long>::max()) {
        return config.Write(FromUtf8(path), static_cast<long>(value));
    }
    return config.Write(FromUtf8(path), static_cast<wxLongLong_t>(value));
}

bool WxConfigSettingsStore::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& value)
{
    // The toolkit can't encode an empty buffer; its encoding is the empty text.
    if (value.empty()) {
        return config.Write(FromUtf8(path), wxString());
    }
    wxMemoryBuffer buffer(value.size());
    buffer.AppendData(value.data(), value.size());
    return config.Write(FromUtf8(path), buffer);
}

bool WxConfigSettingsStore::ReadString(const std::string& path, std::string& value)
{
    wxString text;
    if (!config.Read(FromUtf8(path), &text)) {
        return false;
    }
    value = ToUtf8(text);
    return true;
}

bool WxConfigSettingsStore::ReadInteger(const std::string& path, std::int64_t& value)
{
    wxLongLong_t number = 0;
    if (!config.Read(FromUtf8(path), &number)) {
        return false;
    }
    value = static_cast<std::int64_t>(number);
    return true;
}

bool WxConfigSettingsStore::ReadBytes(const std::string& path, std::vector<std::uint8_t>& value)
{
    wxMemoryBuffer buffer;
    if (!config.Read(FromUtf8(path), &buffer)) {
        return false;
    }
    const auto* data = static_cast<const std::uint8_t*>(buffer.GetData());
    value.assign(data, data + buffer.GetDataLen());
    return true;
}

bool WxConfigSettingsStore::ListEntries(const std::string& group, std::vector<std::string>& names)
{
    const CurrentPathGuard guard(config);
    if (!EnterGroup(config, group)) {
        return false;
    }
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        names.push_back(ToUtf8(name));
    }
    return true;
}

bool WxConfigSettingsStore::ListGroups(const std::string& group, std::vector<std::string>& names)
{
    const CurrentPathGuard guard(config);
    if (!EnterGroup(config, group)) {
        return false;
    }
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie)) {
        names.push_back(ToUtf8(name));
    }
    return true;
}

bool WxConfigSettingsStore::Flush()
{
    return config.Flush();
}

std::unique_ptr<wxConfigBase> OpenWxFileStore(const std::string& pathUtf8)
{
    auto store = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, FromUtf8(pathUtf8), wxEmptyString,
                                                wxCONFIG_USE_LOCAL_FILE, wxConvAuto());
    store->SetExpandEnvVars(false);
    return store;
}
