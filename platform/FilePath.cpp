#include "platform/FilePath.h"

#include <cstring>

namespace Orvanta {

std::filesystem::path PathFromUtf8(std::string_view pathUtf8)
{
    std::u8string text(pathUtf8.size(), u8'\0');
    std::memcpy(text.data(), pathUtf8.data(), pathUtf8.size());
    return std::filesystem::path(text);
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace Orvanta
