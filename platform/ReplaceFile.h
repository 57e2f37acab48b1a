#pragma once

#include "platform/FileResult.h"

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
//   read-only is refused and left alone, whoever the user is: a file marked
//   read-only is not replaced even where the system would let an
//   administrator write it.
//
// Save As, the settings file, image export, Save history and the command
// line all write through it.

namespace Orvanta {

using ReplaceFileResult = FileResult;

// Faults to act out, for tests: a disk that fills after so many bytes, a flush
// that fails.
struct ReplaceFileFaults {
    std::optional<std::size_t> diskFullAfter;
    bool flushFails = false;
};

// path is UTF-8.
ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view bytes,
                                      const ReplaceFileFaults& faults = {});

// The checks ReplaceFileContents makes before it writes (what the path leads
// to, whether it may be replaced, whether its folder exists), without making
// any file: for a program that would rather fail before long work than after.
ReplaceFileResult CheckReplaceable(const std::string& path);

// Removes the temporary file of every replacement under way in this process,
// for a handler of a signal that ends the program. Async-signal-safe: it reads
// fixed buffers and only unlinks.
void RemovePendingReplacements() noexcept;

}  // namespace Orvanta
