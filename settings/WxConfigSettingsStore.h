#pragma once

#include "settings/SettingsStore.h"

#include <memory>
#include <optional>
#include <string>

class wxConfigBase;

namespace Orvanta {

// ISettingsStore over one of the toolkit's stores (the file store, or the
// registry store on Windows). Texts cross as UTF-8.
class WxConfigSettingsStore final : public ISettingsStore {
public:
    // Uses a store owned elsewhere (the global configuration, say).
    explicit WxConfigSettingsStore(wxConfigBase& store);
    // Owns the store and deletes it (closing the file) when destroyed.
    explicit WxConfigSettingsStore(std::unique_ptr<wxConfigBase> store);
    ~WxConfigSettingsStore() override;

    WxConfigSettingsStore(const WxConfigSettingsStore&) = delete;
    WxConfigSettingsStore& operator=(const WxConfigSettingsStore&) = delete;

    bool WriteString(const std::string& path, const std::string& value) override;
    bool WriteInteger(const std::string& path, std::int64_t value) override;
    bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& value) override;
    bool ReadString(const std::string& path, std::string& value) override;
    bool ReadInteger(const std::string& path, std::int64_t& value) override;
    bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& value) override;
    bool ListEntries(const std::string& group, std::vector<std::string>& names) override;
    bool ListGroups(const std::string& group, std::vector<std::string>& names) override;
    bool DeleteEntry(const std::string& path) override;
    bool Flush() override;

private:
    std::unique_ptr<wxConfigBase> owned;
    wxConfigBase& config;
};

// A file store on path as the program opens it: only a local file, no
// application or vendor name (the path is explicit), the text encoding detected
// automatically, and values read exactly as stored (no expansion of
// environment variables). It writes only when flushed, and then safely: a
// write that can't be done leaves the old file whole and nothing beside it,
// shows nothing and makes the flush return false.
std::unique_ptr<wxConfigBase> OpenWxFileStore(const std::string& pathUtf8);

// The file of a store opened by OpenWxFileStore; nothing for other stores.
std::optional<std::string> FileStorePath(const wxConfigBase& store);

}  // namespace Orvanta
