/*
 * Encodes a tiny picture with EncodePng and takes the result apart again with a small reader of
 * its own, so the bytes are judged by the PNG layout and by zlib, not by other code of the
 * program. Chunks walks the file with the help of Be32 and recomputes the CRCs; the first test
 * then checks the header fields and inflates the pixel data. The second test covers the arguments
 * that give an empty string.
 */
#include "common/PngImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

std::uint32_t Be32(const std::string& bytes, std::size_t at)
{
    // By way of unsigned char, since a plain char of 0x80 or more can be negative and would spread
    // its sign over the upper bits.
    return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

struct Chunk {
    std::string type;
    std::string data;
    bool crcOk = false;
};

// The file's chunks in order, each with whether its CRC is right.
std::vector<Chunk> Chunks(const std::string& png)
{
    std::vector<Chunk> chunks;
    // The chunks start after the eight signature bytes. Length, type and CRC take 12 bytes besides
    // the data.
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = Be32(png, at);
        Chunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length)};
        const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        // The CRC covers type and data but not the length field, hence length + 4: for an empty
        // IEND that is the four type bytes.
        chunk.crcOk = crc32(crc32(0L, Z_NULL, 0), typeAndData, length + 4) == Be32(png, at + 8 + length);
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

}  // namespace

TEST(PngImage, HeaderChunksAndPixelsReadBack)
{
    // Three by two pixels, each a different colour.
    const std::vector<unsigned char> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const std::string png = EncodePng(3, 2, rgb.data());
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    const std::vector<Chunk> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    for (const Chunk& chunk : chunks) {
        EXPECT_TRUE(chunk.crcOk) << chunk.type;
    }
    EXPECT_EQ(Be32(chunks[0].data, 0), 3u);
    EXPECT_EQ(Be32(chunks[0].data, 4), 2u);
    // After width and height: bit depth 8, colour type 2 (RGB), then compression, filter and
    // interlace methods 0.
    EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x02\x00\x00\x00", 5));

    // Each row: filter type 0, then its pixels as given.
    std::vector<unsigned char> raw(2 * (1 + 9));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(chunks[1].data.data()),
                         static_cast<uLong>(chunks[1].data.size())),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[10], 0);
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.begin() + 9, raw.begin() + 1));
    // A row is 1 + 9 bytes, so the second row's filter type is at 10 and its pixels start at 11.
    EXPECT_TRUE(std::equal(rgb.begin() + 9, rgb.end(), raw.begin() + 11));
}

TEST(PngImage, NoPictureGivesNoFile)
{
    const unsigned char pixel[3] = {1, 2, 3};
    EXPECT_TRUE(EncodePng(0, 1, pixel).empty());
    EXPECT_TRUE(EncodePng(1, 0, pixel).empty());
    EXPECT_TRUE(EncodePng(1, 1, nullptr).empty());
}

}  // namespace Orvanta
