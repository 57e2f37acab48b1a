#include "report/ReportReader.h"

#include "platform/FilePath.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Orvanta {

namespace {

enum class FileStatus { Read, CannotOpen, TooLarge, OutOfMemory };

struct FileContent {
    FileStatus status = FileStatus::CannotOpen;
    std::string bytes;
    std::uintmax_t size = 0;  // the size found before reading
};

// The whole content of a regular file. Directories, pipes and devices are
// refused before opening, so that reading never waits for a writer or runs on
// without end; a file larger than any report is refused before reading.
FileContent ReadWholeFile(const std::string& pathUtf8)
{
    FileContent file;
    try {
        const std::filesystem::path path = PathFromUtf8(pathUtf8);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error) || error) {
            return file;
        }
        file.size = std::filesystem::file_size(path, error);
        if (!error && file.size > kLargestReportFile) {
            file.status = FileStatus::TooLarge;
            return file;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return file;
        }
        // Read the size the file has now in one go, then in blocks up to the
        // end: the file may have grown in between, but not beyond the limit.
        std::string& content = file.bytes;
        if (!error && file.size > 0) {
            content.resize(static_cast<std::size_t>(file.size));
            in.read(content.data(), static_cast<std::streamsize>(content.size()));
        }
        content.resize(static_cast<std::size_t>(in.gcount()));
        std::array<char, 64 * 1024> block{};
        while (in) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            content.append(block.data(), static_cast<std::size_t>(in.gcount()));
            if (content.size() > kLargestReportFile) {
                file.size = content.size();
                file.status = FileStatus::TooLarge;
                content = std::string();
                return file;
            }
        }
        if (in.bad()) {
            return file;
        }
        file.status = FileStatus::Read;
        return file;
    } catch (const std::bad_alloc&) {
        file.status = FileStatus::OutOfMemory;
    } catch (const std::length_error&) {
        file.status = FileStatus::OutOfMemory;
    } catch (const std::exception&) {
        // A path that can't be converted.
        file.status = FileStatus::CannotOpen;
    }
    file.bytes = std::string();
    return file;
}

// Whole megabytes, rounded up, for a message.
std::string Megabytes(std::uintmax_t bytes)
{
    constexpr std::uintmax_t megabyte = 1024 * 1024;
    return std::to_string((bytes + megabyte - 1) / megabyte);
}

ReportParseResult FileError(std::string message)
{
    ReportParseResult result;
    result.errors.push_back(ReportParseError{0, std::move(message)});
    return result;
}

}  // namespace

ReportParseResult ReadProfileReportFile(const std::string& pathUtf8)
{
    try {
        FileContent file = ReadWholeFile(pathUtf8);
        switch (file.status) {
        case FileStatus::Read:
            break;
        case FileStatus::CannotOpen:
            return FileError("Couldn't open \"" + pathUtf8 + "\".");
        case FileStatus::TooLarge:
            return FileError("\"" + pathUtf8 + "\" is too large to open as a report (" + Megabytes(file.size) +
                             " MB; reports of up to " + Megabytes(kLargestReportFile) + " MB open).");
        case FileStatus::OutOfMemory:
            return FileError("There isn't enough memory to read \"" + pathUtf8 + "\".");
        }
        return ParseProfileReport(file.bytes);
    } catch (const std::bad_alloc&) {
        // Not even the message could be made.
    } catch (const std::length_error&) {
    }
    return FileError("There isn't enough memory to read the report.");
}

}  // namespace Orvanta
