#pragma once

// File names as the program keeps them (UTF-8 std::strings) and as the
// standard library opens them.

#include <filesystem>
#include <string>
#include <string_view>

namespace Orvanta {

// The path of a UTF-8 text: on Windows it opens through the wide-character
// calls, elsewhere the bytes are used as they are (a name that isn't UTF-8
// stays what it is). Throws std::filesystem's errors where the text can't be
// converted.
std::filesystem::path PathFromUtf8(std::string_view pathUtf8);

// The UTF-8 text of a path; the inverse of PathFromUtf8.
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace Orvanta
