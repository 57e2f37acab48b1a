#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The little the settings migration needs of the Windows registry, so that it is
// written once: the real registry on Windows, an in-memory one in tests. Names
// and texts are UTF-8.

namespace Orvanta {

// The registry types a value can have, as far as the migration tells them apart.
enum class RegistryValueType { String, ExpandString, Binary, Dword, Qword, Other };

struct RegistryValue {
    RegistryValueType type = RegistryValueType::Other;
    std::string text;                 // String, ExpandString: as stored, not expanded
    std::vector<std::uint8_t> bytes;  // Binary
    std::uint32_t dword = 0;          // Dword
    std::uint64_t qword = 0;          // Qword
};

// One open key. Closed when destroyed.
class IRegistryKey {
public:
    virtual ~IRegistryKey() = default;

    // The numbers of subkeys and values the key reports for itself.
    virtual bool QueryCounts(std::size_t& subkeyCount, std::size_t& valueCount) = 0;
    // The names of all values, in enumeration order (the default value has the
    // empty name). False when the enumeration ends with an error.
    virtual bool EnumerateValueNames(std::vector<std::string>& names) = 0;
    // False when the value cannot be read.
    virtual bool ReadValue(const std::string& name, RegistryValue& value) = 0;
    // The names of all subkeys, in enumeration order. False on an error.
    virtual bool EnumerateSubkeyNames(std::vector<std::string>& names) = 0;
    // Null when the subkey cannot be opened.
    virtual std::unique_ptr<IRegistryKey> OpenSubkey(const std::string& name) = 0;
};

// The current user's hive. Paths are relative to it, parts joined with "\".
class ILegacyRegistry {
public:
    virtual ~ILegacyRegistry() = default;

    virtual bool KeyExists(const std::string& path) = 0;
    // Null when the key cannot be opened for reading.
    virtual std::unique_ptr<IRegistryKey> OpenKey(const std::string& path) = 0;
    // Deletes the key with everything below it.
    virtual bool DeleteKeyTree(const std::string& path) = 0;
};

}  // namespace Orvanta
