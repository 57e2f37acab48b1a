#pragma once

// Which file a path names, beyond its spelling: two paths name the same file
// when they reach the same file on the same volume, through symbolic links,
// hard links, "..", another case of the letters or a second mount alike.

#include <cstdint>
#include <optional>
#include <string>

namespace Orvanta {

struct FileIdentity {
    std::uint64_t volume = 0;  // the device (POSIX) or the volume serial number (Windows)
    std::uint64_t file = 0;    // the inode (POSIX) or the file index (Windows)

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at a UTF-8 path, symbolic links followed; nothing
// when there is no file there (or it can't be looked at).
std::optional<FileIdentity> IdentifyFile(const std::string& pathUtf8);

// True when both paths lead to one existing file.
bool IsSameFile(const std::string& firstUtf8, const std::string& secondUtf8);

}  // namespace Orvanta
