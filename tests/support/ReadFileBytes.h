#pragma once

// A whole file read into memory, byte for byte, for tests that check what a
// program wrote. Header only.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ios>
#include <string>

namespace Orvanta {

namespace Test {

// The file's bytes; empty when it cannot be opened.
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace Test

}  // namespace Orvanta
