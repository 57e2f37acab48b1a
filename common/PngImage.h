#pragma once

#include <cstddef>
#include <string>

namespace Orvanta {

// A PNG file of an 8-bit RGB picture (rows top to bottom, three bytes a pixel,
// no padding), compressed with zlib. No toolkit: the toolkit's own PNG
// support is not built into every one of our builds (the Windows build of the
// toolkit has none), and the exported picture must be the same everywhere.
//
// Returns an empty string when the size is zero, too large for the format, or
// compression fails.
std::string EncodePng(std::size_t width, std::size_t height, const unsigned char* rgb);

}  // namespace Orvanta
