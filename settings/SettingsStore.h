#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

// A settings store as the program uses it: values under absolute paths
// ("/window/w"), written and read by kind, groups enumerated. The toolkit's file
// and registry stores implement it (WxConfigSettingsStore); tests use a map.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual bool WriteString(const std::string& path, const std::string& value) = 0;
    virtual bool WriteInteger(const std::string& path, std::int64_t value) = 0;
    virtual bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& value) = 0;

    // Each read is false when the value is missing or is not of that kind.
    virtual bool ReadString(const std::string& path, std::string& value) = 0;
    virtual bool ReadInteger(const std::string& path, std::int64_t& value) = 0;
    virtual bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& value) = 0;

    // The names of the values and of the subgroups directly in a group ("/" is
    // the top level). False when the group cannot be entered.
    virtual bool ListEntries(const std::string& group, std::vector<std::string>& names) = 0;
    virtual bool ListGroups(const std::string& group, std::vector<std::string>& names) = 0;

    // Removes one value; true when it is gone (also when there was none).
    virtual bool DeleteEntry(const std::string& path) = 0;
    // Writes everything to the backing storage.
    virtual bool Flush() = 0;
};

}  // namespace Orvanta
