#pragma once

// How a kernel object name (for example "Docking Station_mutex") becomes a
// POSIX shared memory name.
//
// Names are kept exactly, spaces and letter case included. The POSIX name is
// the fixed prefix "/orvanta." followed by the name in which every byte
// outside [A-Za-z0-9._-] is written as '%' and two upper-case hexadecimal
// digits. So "Docking Station_mutex" becomes "/orvanta.Docking%20Station_mutex".
// The mapping is one-to-one ('%' itself is encoded), so two different names
// never share an object. Names whose POSIX form exceeds the system's name
// limit (255 bytes) cannot be created or opened.

#include <cstddef>
#include <string>
#include <string_view>

namespace RoveraviDirezudada::Os {

inline constexpr std::string_view kPosixNamePrefix = "/orvanta.";
inline constexpr std::size_t kPosixNameMax = 255;

// The encoded POSIX name, or an empty string when the name is empty or its
// encoded form would be longer than kPosixNameMax.
std::string PosixObjectName(std::string_view name);

}  // namespace RoveraviDirezudada::Os
