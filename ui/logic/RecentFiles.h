#pragma once

#include <cstddef>
#include <string>

namespace Orvanta {

// How many files File > Open Recent lists.
inline constexpr std::size_t recentFileCapacity = 10;

// The label of entry i (0-based) in the menu: "&1 path" up to "1&0 path",
// with every "&" of the path doubled so that it shows.
std::string RecentFileMenuLabel(std::size_t index, const std::string& pathUtf8);

// The message shown when a chosen entry no longer exists.
std::string RecentFileMissingMessage(const std::string& pathUtf8);

}  // namespace Orvanta
