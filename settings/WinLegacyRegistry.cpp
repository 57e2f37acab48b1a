/*
 * Gives the migration access to the current user's registry through wxRegKey, with names and texts
 * converted to and from UTF-8. WinLegacyRegistry finds, opens and deletes whole keys by path, and
 * an opened key is wrapped in a WinRegistryKey, which lists and reads its contents and opens its
 * subkeys in the same way. Where there is no registry, the same factory function returns null.
 */
#include "settings/WinLegacyRegistry.h"

#include "common/WxUtf8.h"

#if defined(__WINDOWS__)

#include <wx/buffer.h>
#include <wx/msw/registry.h>
#include <wx/string.h>

#include <utility>

namespace Orvanta {

namespace {

using Orvanta::Wx::FromUtf8;
using Orvanta::Wx::ToUtf8;

// Expects a key that is already open for reading, as OpenKey and OpenSubkey see to. It owns the
// key, so destroying this object closes the handle.
class WinRegistryKey final : public IRegistryKey {
public:
    explicit WinRegistryKey(std::unique_ptr<wxRegKey> opened) : key(std::move(opened)) {}

    // The numbers come from the key's own information and not from an enumeration, which is what
    // makes them fit to check the two lists against. The null arguments are the maximum lengths,
    // which aren't wanted.
    bool QueryCounts(std::size_t& subkeyCount, std::size_t& valueCount) override
    {
        return key->GetKeyInfo(&subkeyCount, nullptr, &valueCount, nullptr);
    }

    bool EnumerateValueNames(std::vector<std::string>& names) override
    {
        // An enumeration that stops early is caught by the caller's count check.
        wxString name;
        // The toolkit keeps its position in index between the calls, so it must not be changed in
        // the loop.
        long index = 0;
        for (bool more = key->GetFirstValue(name, index); more; more = key->GetNextValue(name, index)) {
            names.push_back(ToUtf8(name));
        }
        return true;
    }

    // Sets value.type and the one field that belongs to it; the other fields keep what they held.
    // After a false result the type may already be set, so the value must not be used.
    bool ReadValue(const std::string& name, RegistryValue& value) override
    {
        const wxString valueName = FromUtf8(name);
        const wxRegKey::ValueType type = key->GetValueType(valueName);
        switch (type) {
        case wxRegKey::Type_String:
        case wxRegKey::Type_Expand_String: {
            value.type = type == wxRegKey::Type_String ? RegistryValueType::String : RegistryValueType::ExpandString;
            // As stored: environment references stay unexpanded.
            wxString text;
            if (!key->QueryRawValue(valueName, text)) {
                return false;
            }
            value.text = ToUtf8(text);
            return true;
        }
        case wxRegKey::Type_Binary: {
            value.type = RegistryValueType::Binary;
            wxMemoryBuffer buffer;
            if (!key->QueryValue(valueName, buffer)) {
                return false;
            }
            const auto* data = static_cast<const std::uint8_t*>(buffer.GetData());
            value.bytes.assign(data, data + buffer.GetDataLen());
            return true;
        }
        case wxRegKey::Type_Dword: {
            value.type = RegistryValueType::Dword;
            long number = 0;
            if (!key->QueryValue(valueName, &number)) {
                return false;
            }
            // A long has 32 bits on Windows, so a number above 2147483647 arrives negative. The
            // cast restores it: 0xFFFFFFFF is read as -1 and becomes 4294967295.
            value.dword = static_cast<std::uint32_t>(number);
            return true;
        }
        case wxRegKey::Type_Qword: {
            value.type = RegistryValueType::Qword;
            wxLongLong_t number = 0;
            if (!key->QueryValue64(valueName, &number)) {
                return false;
            }
            // The same for 64 bits: the signed number is turned back into the unsigned one that
            // was stored.
            value.qword = static_cast<std::uint64_t>(number);
            return true;
        }
        default:
            // A type not handled above is still a successful read, but without data. It is left to
            // the caller to decide what such a value means.
            value.type = RegistryValueType::Other;
            return true;
        }
    }

    // As with the values, a list cut short still returns true and shows only in a comparison with
    // QueryCounts.
    bool EnumerateSubkeyNames(std::vector<std::string>& names) override
    {
        wxString name;
        long index = 0;
        for (bool more = key->GetFirstKey(name, index); more; more = key->GetNextKey(name, index)) {
            names.push_back(ToUtf8(name));
        }
        return true;
    }

    std::unique_ptr<IRegistryKey> OpenSubkey(const std::string& name) override
    {
        // The name is relative to this key. The subkey gets a wxRegKey of its own, and null means
        // that it couldn't be opened for reading.
        auto subkey = std::make_unique<wxRegKey>(*key, FromUtf8(name));
        if (!subkey->Open(wxRegKey::Read)) {
            return nullptr;
        }
        return std::make_unique<WinRegistryKey>(std::move(subkey));
    }

private:
    std::unique_ptr<wxRegKey> key;
};

class WinLegacyRegistry final : public ILegacyRegistry {
public:
    // Asks through a temporary key object, so no handle stays open after the call.
    bool KeyExists(const std::string& path) override { return wxRegKey(wxRegKey::HKCU, FromUtf8(path)).Exists(); }

    std::unique_ptr<IRegistryKey> OpenKey(const std::string& path) override
    {
        auto key = std::make_unique<wxRegKey>(wxRegKey::HKCU, FromUtf8(path));
        // Opened for reading only, since collecting the values changes nothing; DeleteKeyTree uses
        // a key object of its own.
        if (!key->Open(wxRegKey::Read)) {
            return nullptr;
        }
        return std::make_unique<WinRegistryKey>(std::move(key));
    }

    bool DeleteKeyTree(const std::string& path) override
    {
        wxRegKey key(wxRegKey::HKCU, FromUtf8(path));
        // Deletes the subkeys along with the key. Objects from OpenKey for the same path should be
        // destroyed before this.
        return key.DeleteSelf();
    }
};

}  // namespace

std::unique_ptr<ILegacyRegistry> OpenCurrentUserRegistry()
{
    return std::make_unique<WinLegacyRegistry>();
}

}  // namespace Orvanta
#else

namespace Orvanta {

std::unique_ptr<ILegacyRegistry> OpenCurrentUserRegistry()
{
    // ChooseSettingsStore takes null to mean that there is no legacy key to look for.
    return nullptr;
}

}  // namespace Orvanta
#endif
