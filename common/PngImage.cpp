/*
 * Builds a complete PNG file in memory from unpadded RGB rows. EncodePng refuses sizes it can't
 * handle, copies the rows behind one filter byte each, packs them with zlib, then writes the
 * signature and the header, data and end chunks through PutChunk. A refusal or a zlib failure
 * gives an empty string, never a partial file.
 */
#include "common/PngImage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace Orvanta {

namespace {

// PNG numbers have the most significant byte first, whatever the processor's own order: 258
// becomes 00 00 01 02.
void PutUint32(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>((value >> 24) & 0xFF));
    out.push_back(static_cast<char>((value >> 16) & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// One chunk: length, type, data and the CRC of type and data.
void PutChunk(std::string& out, std::string_view type, std::string_view data)
{
    PutUint32(out, static_cast<std::uint32_t>(data.size()));
    // An offset, not a pointer, since the appends may move the string's buffer. The CRC covers
    // type and data as one run, without the length before them.
    const std::size_t typeAt = out.size();
    out.append(type);
    out.append(data);
    const auto* crcStart = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), crcStart, static_cast<uInt>(type.size() + data.size()));
    PutUint32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string EncodePng(std::size_t width, std::size_t height, const unsigned char* rgb)
{
    constexpr std::size_t largestSide = 0x7FFFFFFF;  // the format's limit
    if (width == 0 || height == 0 || rgb == nullptr || width > largestSide || height > largestSide) {
        return {};
    }
    // A product that wrapped round doesn't divide back to width. For a picture of 2 by 2, rowBytes
    // is 6 and raw takes (6 + 1) * 2 = 14 bytes.
    const std::size_t rowBytes = width * 3;
    if (rowBytes / 3 != width || (rowBytes + 1) > std::numeric_limits<std::size_t>::max() / height) {
        return {};
    }
    // Every row starts with its filter type; 0 keeps the bytes as they are.
    std::vector<unsigned char> raw((rowBytes + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        unsigned char* row = raw.data() + y * (rowBytes + 1);
        row[0] = 0;
        const unsigned char* source = rgb + y * rowBytes;
        std::copy(source, source + rowBytes, row + 1);
    }
    if (raw.size() > std::numeric_limits<uLong>::max()) {
        return {};
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return {};
    }
    // compress2 has replaced the upper bound in packedSize with the length really used.
    packed.resize(packedSize);

    std::string header;
    PutUint32(header, static_cast<std::uint32_t>(width));
    PutUint32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);  // bits per sample
    header.push_back(2);  // colour type: RGB
    header.push_back(0);  // compression: deflate
    header.push_back(0);  // filter method
    header.push_back(0);  // no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace Orvanta
