#pragma once

#include <cstddef>

namespace Orvanta {

// One PNG file built into the program.
struct EmbeddedImage {
    const unsigned char* data;
    std::size_t size;
};

// The application icon's PNG files, smallest first (generated at build time
// from resources/icons).
const EmbeddedImage* AppIconImages(std::size_t& count);

}  // namespace Orvanta
