#pragma once

#include <string>
#include <string_view>

namespace Orvanta {

// The lines of the About dialog.
namespace AboutText {

std::string_view ProductName();

// "Version " followed by the build's version number (the CMake project version).
std::string VersionLine();

// The maker's web address, shown as plain text.
std::string_view WebAddress();

}  // namespace AboutText

}  // namespace Orvanta
