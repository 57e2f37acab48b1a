#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

// One value carried from the legacy store into the settings file.
struct SettingsEntry {
    enum class Kind { String, Integer, Bytes };

    // Absolute store path: every group name and the value name, each preceded
    // by "/" (the value w under the key window is "/window/w").
    std::string path;
    Kind kind = Kind::String;
    std::string stringValue;  // UTF-8
    std::int64_t integerValue = 0;
    // Shared between copies of the record.
    std::shared_ptr<const std::vector<std::uint8_t>> byteValue;
};

using SettingsEntries = std::vector<SettingsEntry>;

}  // namespace Orvanta
