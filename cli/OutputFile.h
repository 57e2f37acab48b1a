#pragma once

// A file written whole or not at all. Prepare makes a temporary file with a
// name of its own beside the target before any work starts, so a place that
// can't be written fails at once; Commit writes the text to it, flushes it to
// the disk and moves it over the target, so a failed write leaves an earlier
// file of that name as it was.
//
// The target is what it names: a symbolic link keeps pointing where it did
// and the file it leads to is replaced; a replaced file keeps its
// permissions; a read-only file or a folder is refused; a FIFO or a device is
// written to directly, as a stream.

#include <filesystem>
#include <string>

namespace Orvanta::Cli {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // shownName is the name as the user gave it, for the messages.
    bool Prepare(const std::filesystem::path& target, const std::string& shownName, std::string& error);
    bool Commit(const std::string& text, std::string& error);

    // The temporary file, empty when there is none (tests look at it).
    const std::filesystem::path& TemporaryPath() const { return temporary; }

private:
    void Discard();
    std::string Failure(const std::string& reason) const;

    std::string shown;
    std::filesystem::path destination;  // the target, symbolic links followed
    std::filesystem::path temporary;
    int descriptor = -1;
    bool stream = false;  // a FIFO or a device: written in place
    bool keepPermissions = false;
    std::filesystem::perms permissions = std::filesystem::perms::none;
};

}  // namespace Orvanta::Cli
