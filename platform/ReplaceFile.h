#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Replacing a file's contents without ever leaving a partial file in its
// place: the bytes go to a new file beside the target, which takes the
// target's name only once every byte is written and flushed to the disk. If
// anything fails the target is as it was and nothing is left beside it.
//
// - A symbolic link keeps pointing where it did; the file it leads to is
//   replaced.
// - A file that is replaced keeps its permission bits (and, where the user may
//   set them, its owner and group); a new file gets the usual permissions for
//   the user's mask.
// - A target that is not a regular file (a folder, a FIFO, a device) or is
//   read-only is refused and left alone.
//
// Save As, the settings file, image export, Save history and the command
// line all write through it.

namespace Orvanta {

struct ReplaceFileResult {
    bool ok = false;
    // Why it failed, as a short sentence for a message box ("The disk is
    // full."); empty on success.
    std::string reason;
};

// Faults to act out, for tests: a disk that fills after so many bytes, a flush
// that fails.
struct ReplaceFileFaults {
    std::optional<std::size_t> diskFullAfter;
    bool flushFails = false;
};

// path is UTF-8.
ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view bytes,
                                      const ReplaceFileFaults& faults = {});

}  // namespace Orvanta
