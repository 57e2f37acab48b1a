/*
 * Models a registry as a tree of Key structs and hands out IRegistryKey handles onto it. SplitPath
 * turns a path into names, At and Find walk the tree by them, OpenKey wraps the node it finds in
 * an InMemoryKey, and OpenSubkey wraps a child the same way. Handles refer to the live nodes and
 * not to copies, so a handle must not be used once its key is deleted or the vector holding that
 * key has grown. Names are compared exactly, case included.
 */
#include "tests/settings/InMemoryRegistry.h"

#include <algorithm>

namespace Orvanta {

namespace {

// Empty parts are dropped, so a leading, trailing or doubled separator changes nothing. An empty
// path gives no parts, which At and Find take as the root.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (c == '\\') {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

class InMemoryKey final : public IRegistryKey {
public:
    explicit InMemoryKey(InMemoryRegistry::Key& target) : key(target) {}

    bool QueryCounts(std::size_t& subkeyCount, std::size_t& valueCount) override
    {
        if (key.failCounts) {
            return false;
        }
        subkeyCount = key.subkeys.size();
        // With the fault on, a key with two values reports three while EnumerateValueNames still
        // lists two.
        valueCount = key.values.size() + (key.reportOneValueTooMany ? 1 : 0);
        return true;
    }

    bool EnumerateValueNames(std::vector<std::string>& names) override
    {
        for (const auto& [name, value] : key.values) {
            names.push_back(name);
        }
        // The names are appended before the fault is reported, so a caller that ignores the result
        // sees a list that looks complete.
        return !key.failValueEnumeration;
    }

    bool ReadValue(const std::string& name, RegistryValue& value) override
    {
        if (key.unreadableValues.count(name) != 0) {
            return false;
        }
        // The first match wins. Without a match, value is left as it was.
        for (const auto& [valueName, stored] : key.values) {
            if (valueName == name) {
                value = stored;
                return true;
            }
        }
        return false;
    }

    bool EnumerateSubkeyNames(std::vector<std::string>& names) override
    {
        for (const InMemoryRegistry::Key& subkey : key.subkeys) {
            names.push_back(subkey.name);
        }
        return !key.failSubkeyEnumeration;
    }

    std::unique_ptr<IRegistryKey> OpenSubkey(const std::string& name) override
    {
        for (InMemoryRegistry::Key& subkey : key.subkeys) {
            if (subkey.name == name) {
                // A key that refuses to open looks to the caller just like one that isn't there.
                if (subkey.cannotOpen) {
                    return nullptr;
                }
                return std::make_unique<InMemoryKey>(subkey);
            }
        }
        return nullptr;
    }

private:
    InMemoryRegistry::Key& key;
};

}  // namespace

InMemoryRegistry::Key& InMemoryRegistry::Key::Subkey(const std::string& subkeyName)
{
    for (Key& subkey : subkeys) {
        if (subkey.name == subkeyName) {
            return subkey;
        }
    }
    // Growing subkeys may move its elements, so references to sibling keys taken earlier are no
    // longer valid after this.
    subkeys.push_back(Key{});
    subkeys.back().name = subkeyName;
    return subkeys.back();
}

InMemoryRegistry::Key& InMemoryRegistry::Key::Set(const std::string& valueName, RegistryValue value)
{
    // Appends without looking for the name. Setting it twice leaves two entries, of which
    // ReadValue returns the first.
    values.emplace_back(valueName, std::move(value));
    return *this;
}

InMemoryRegistry::Key& InMemoryRegistry::Key::SetString(const std::string& valueName, const std::string& text)
{
    return Set(valueName, InMemoryRegistry::String(text));
}

InMemoryRegistry::Key& InMemoryRegistry::Key::SetDword(const std::string& valueName, std::uint32_t number)
{
    return Set(valueName, InMemoryRegistry::Dword(number));
}

// Missing parts are added on the way down, so this changes the tree; Find looks without doing so.
InMemoryRegistry::Key& InMemoryRegistry::At(const std::string& path)
{
    Key* key = &root;
    for (const std::string& part : SplitPath(path)) {
        key = &key->Subkey(part);
    }
    return *key;
}

const InMemoryRegistry::Key* InMemoryRegistry::Find(const std::string& path) const
{
    const Key* key = &root;
    for (const std::string& part : SplitPath(path)) {
        const auto found = std::find_if(key->subkeys.begin(), key->subkeys.end(),
                                        [&](const Key& subkey) { return subkey.name == part; });
        if (found == key->subkeys.end()) {
            return nullptr;
        }
        key = &*found;
    }
    return key;
}

bool InMemoryRegistry::KeyExists(const std::string& path)
{
    return Find(path) != nullptr;
}

std::unique_ptr<IRegistryKey> InMemoryRegistry::OpenKey(const std::string& path)
{
    // Counted and logged before the lookup, so a failed open shows up too. Opening a subkey
    // through a handle does neither.
    ++openCount;
    if (events != nullptr) {
        events->push_back("open " + path);
    }
    // The hook runs before the lookup, so what it does to the tree still decides the result.
    if (onOpenKey) {
        onOpenKey();
    }
    // Find goes first because At would create a missing key and the open would then succeed.
    if (Find(path) == nullptr || At(path).cannotOpen) {
        return nullptr;
    }
    return std::make_unique<InMemoryKey>(At(path));
}

bool InMemoryRegistry::DeleteKeyTree(const std::string& path)
{
    if (events != nullptr) {
        events->push_back("delete " + path);
    }
    std::vector<std::string> parts = SplitPath(path);
    // An empty path means the root, which can't be deleted.
    if (parts.empty()) {
        return false;
    }
    const std::string last = parts.back();
    parts.pop_back();
    Key* parent = &root;
    for (const std::string& part : parts) {
        auto found = std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                                  [&](const Key& subkey) { return subkey.name == part; });
        if (found == parent->subkeys.end()) {
            return false;
        }
        parent = &*found;
    }
    // Subkeys are held by value, so erasing the node takes its whole subtree along.
    const auto erased = std::remove_if(parent->subkeys.begin(), parent->subkeys.end(),
                                       [&](const Key& subkey) { return subkey.name == last; });
    const bool any = erased != parent->subkeys.end();
    parent->subkeys.erase(erased, parent->subkeys.end());
    return any;
}

RegistryValue InMemoryRegistry::String(const std::string& text)
{
    RegistryValue value;
    value.type = RegistryValueType::String;
    value.text = text;
    return value;
}

RegistryValue InMemoryRegistry::ExpandString(const std::string& text)
{
    RegistryValue value;
    value.type = RegistryValueType::ExpandString;
    value.text = text;
    return value;
}

RegistryValue InMemoryRegistry::Binary(std::vector<std::uint8_t> bytes)
{
    RegistryValue value;
    value.type = RegistryValueType::Binary;
    value.bytes = std::move(bytes);
    return value;
}

RegistryValue InMemoryRegistry::Dword(std::uint32_t number)
{
    RegistryValue value;
    value.type = RegistryValueType::Dword;
    value.dword = number;
    return value;
}

RegistryValue InMemoryRegistry::Qword(std::uint64_t number)
{
    RegistryValue value;
    value.type = RegistryValueType::Qword;
    value.qword = number;
    return value;
}

RegistryValue InMemoryRegistry::Other()
{
    RegistryValue value;
    value.type = RegistryValueType::Other;
    return value;
}

}  // namespace Orvanta
