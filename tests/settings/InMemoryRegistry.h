#pragma once

#include "settings/LegacyRegistry.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvanta {

// A registry held in memory, for the migration tests on every platform. Keys
// keep their values and subkeys in insertion order (the enumeration order), and
// faults can be switched on per key.
class InMemoryRegistry final : public ILegacyRegistry {
public:
    struct Key {
        std::string name;
        std::vector<std::pair<std::string, RegistryValue>> values;
        std::vector<Key> subkeys;

        // Faults.
        bool failCounts = false;            // QueryCounts fails
        bool failValueEnumeration = false;  // EnumerateValueNames fails
        bool failSubkeyEnumeration = false;
        bool reportOneValueTooMany = false;  // QueryCounts reports a value that isn't enumerated
        bool cannotOpen = false;             // opening this key fails
        std::set<std::string> unreadableValues;

        Key& Subkey(const std::string& subkeyName);  // finds or adds
        Key& Set(const std::string& valueName, RegistryValue value);
        Key& SetString(const std::string& valueName, const std::string& text);
        Key& SetDword(const std::string& valueName, std::uint32_t number);
    };

    // The hive's root; keys below it are reached by "\"-separated paths.
    Key root;

    // Called when a key is opened for collection (to let the settings file
    // appear meanwhile, say).
    std::function<void()> onOpenKey;

    // What happened, in order: "open <path>", "delete <path>".
    std::vector<std::string>* events = nullptr;
    int openCount = 0;

    // Finds or creates the key at path.
    Key& At(const std::string& path);
    // Null when there is no such key.
    const Key* Find(const std::string& path) const;

    bool KeyExists(const std::string& path) override;
    std::unique_ptr<IRegistryKey> OpenKey(const std::string& path) override;
    bool DeleteKeyTree(const std::string& path) override;

    static RegistryValue String(const std::string& text);
    static RegistryValue ExpandString(const std::string& text);
    static RegistryValue Binary(std::vector<std::uint8_t> bytes);
    static RegistryValue Dword(std::uint32_t number);
    static RegistryValue Qword(std::uint64_t number);
    static RegistryValue Other();
};

}  // namespace Orvanta
