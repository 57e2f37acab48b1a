#pragma once

// A file written whole or not at all. Prepare checks the target before any
// work starts, so a place that can't be written fails at once; Commit writes
// the text through the platform layer's safe replacement (a temporary file
// beside the target, flushed to the disk, moved over it), so a failed write
// leaves an earlier file of that name as it was. The temporary file exists
// only while Commit writes it.
//
// The target is what it names: a symbolic link keeps pointing where it did
// and the file it leads to is replaced; a replaced file keeps its
// permissions; a read-only file or a folder is refused; a FIFO or a device is
// written to directly, as a stream, and a FIFO that nobody reads is refused.

#include "platform/StreamOutput.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Orvanta::Cli {

class OutputFile {
public:
    // shownName is the name as the user gave it, for the messages.
    bool Prepare(const std::filesystem::path& target, const std::string& shownName, std::string& error);
    bool Commit(const std::string& text, std::string& error);

private:
    std::string Failure(const std::string& reason) const;

    std::string shown;
    std::string destination;  // UTF-8
    StreamOutput stream;      // open for a FIFO or a device
};

// The message for an output that is one of the inputs (the same file under
// any name, through links too), so that writing it would destroy what is
// being read; empty when it is none of them. Names are as the user gave them.
std::string OutputIsAnInput(const std::string& output, const std::vector<std::string>& inputs);

// Removes the temporary file of an output being written, for a handler of a
// signal that ends the program (SIGINT, SIGTERM, SIGHUP). Async-signal-safe:
// fixed buffers, unlink only.
void RemovePendingOutputFilesOnSignal() noexcept;

}  // namespace Orvanta::Cli
