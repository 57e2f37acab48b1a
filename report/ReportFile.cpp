#include "report/ReportReader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The path of a UTF-8 text: on Windows it opens through the wide-character
// calls, elsewhere the bytes are used as they are.
std::filesystem::path PathFromUtf8(const std::string& pathUtf8)
{
    std::u8string text(pathUtf8.size(), u8'\0');
    std::memcpy(text.data(), pathUtf8.data(), pathUtf8.size());
    return std::filesystem::path(text);
}

// The whole content of a regular file, or nothing when it can't be opened or
// read. Directories, pipes and devices are refused before opening, so that
// reading never waits for a writer or runs on without end.
std::optional<std::string> ReadWholeFile(const std::string& pathUtf8)
{
    try {
        const std::filesystem::path path = PathFromUtf8(pathUtf8);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error) || error) {
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        // Read the size the file has now in one go, then in blocks up to the
        // end: the file may have grown in between.
        std::string content;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > content.max_size()) {
            return std::nullopt;
        }
        if (!error && size > 0) {
            content.resize(static_cast<std::size_t>(size));  // too large for memory: throws
            in.read(content.data(), static_cast<std::streamsize>(content.size()));
        }
        const std::size_t used = static_cast<std::size_t>(in.gcount());
        content.resize(used);
        std::array<char, 64 * 1024> block{};
        while (in) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            content.append(block.data(), static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad()) {
            return std::nullopt;
        }
        return content;
    } catch (const std::exception&) {
        // A path that can't be converted, or a file too large for memory.
        return std::nullopt;
    }
}

}  // namespace

ReportParseResult ReadProfileReportFile(const std::string& pathUtf8)
{
    const std::optional<std::string> content = ReadWholeFile(pathUtf8);
    if (!content) {
        ReportParseResult result;
        result.errors.push_back(ReportParseError{0, "Couldn't open \"" + pathUtf8 + "\"."});
        return result;
    }
    return ParseProfileReport(*content);
}
