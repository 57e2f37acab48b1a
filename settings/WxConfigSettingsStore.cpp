#include "settings/WxConfigSettingsStore.h"

#include "common/WxUtf8.h"
#include "platform/ReplaceFile.h"

#include <wx/buffer.h>
#include <wx/confbase.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/string.h>

#include <limits>
#include <utility>

namespace Orvanta {

namespace {

using Orvanta::Wx::FromUtf8;
using Orvanta::Wx::ToUtf8;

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

// The file store as the program uses it. Writing goes through ReplaceFile, so
// a full disk, a read-only folder or a folder in place of the file leaves the
// old file whole, nothing beside it, and no toolkit message box: Flush just
// returns false. Nothing is written behind the program's back when the store
// is deleted; the program flushes when it means to.
class SafeFileConfig final : public wxFileConfig {
public:
    explicit SafeFileConfig(const std::string& pathUtf8)
        : wxFileConfig(wxEmptyString, wxEmptyString, FromUtf8(pathUtf8), wxEmptyString, wxCONFIG_USE_LOCAL_FILE,
                       wxConvAuto()),
          path(pathUtf8)
    {
        DisableAutoSave();
        SetExpandEnvVars(false);
    }

    const std::string& Path() const { return path; }

    bool Flush(bool /*currentOnly*/ = false) override
    {
        wxMemoryOutputStream stream;
        if (!Save(stream, wxConvUTF8)) {
            return false;
        }
        const auto length = static_cast<std::size_t>(stream.GetLength());
        std::string bytes(length, '\0');
        stream.CopyTo(bytes.data(), length);
        // Unchanged settings are not written again: a folder that can't be
        // written is no problem then.
        if (SameAsOnDisk(bytes)) {
            return true;
        }
        return ReplaceFileContents(path, bytes).ok;
    }

private:
    bool SameAsOnDisk(const std::string& bytes) const
    {
        const wxLogNull quiet;
        wxFile file;
        if (!wxFileName::FileExists(FromUtf8(path)) || !file.Open(FromUtf8(path)) ||
            file.Length() != static_cast<wxFileOffset>(bytes.size())) {
            return false;
        }
        std::string current(bytes.size(), '\0');
        return file.Read(current.data(), current.size()) == static_cast<ssize_t>(current.size()) && current == bytes;
    }

    std::string path;
};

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

bool WxConfigSettingsStore::DeleteEntry(const std::string& path)
{
    const wxString key = FromUtf8(path);
    // The store deletes an empty group with its last value.
    return !config.HasEntry(key) || config.DeleteEntry(key, true);
}

bool WxConfigSettingsStore::Flush()
{
    return config.Flush();
}

std::unique_ptr<wxConfigBase> OpenWxFileStore(const std::string& pathUtf8)
{
    return std::make_unique<SafeFileConfig>(pathUtf8);
}

std::optional<std::string> FileStorePath(const wxConfigBase& store)
{
    if (const auto* file = dynamic_cast<const SafeFileConfig*>(&store)) {
        return file->Path();
    }
    return std::nullopt;
}

}  // namespace Orvanta
