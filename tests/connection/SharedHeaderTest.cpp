#include "connection/SharedHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Orvanta {

namespace Header = RoveraviDirezudada::SharedHeader;

TEST(SharedHeader, FieldsAreLittleEndian)
{
    std::uint8_t view[24] = {};
    Header::WriteU32(view, Header::kBufferSizeOffset, 0x00100000u);
    EXPECT_EQ(view[16], 0x00);
    EXPECT_EQ(view[18], 0x10);
    EXPECT_EQ(Header::ReadU32(view, Header::kBufferSizeOffset), 0x00100000u);
    const std::uint8_t magic[24] = {0x63, 0x32, 0x65, 0x40};
    EXPECT_EQ(Header::ReadU32(magic, Header::kMagicOffset), 0x40653263u);
}

TEST(SharedHeader, MagicNeedsTheWholeHeader)
{
    std::vector<std::uint8_t> view(24, 0);
    view[0] = 'c';
    view[1] = '2';
    view[2] = 'e';
    view[3] = '@';
    EXPECT_TRUE(Header::HasMagic(view.data(), view.size()));
    EXPECT_FALSE(Header::HasMagic(view.data(), 23));
    view[3] = '!';
    EXPECT_FALSE(Header::HasMagic(view.data(), view.size()));
    EXPECT_FALSE(Header::HasMagic(nullptr, 24));
}

TEST(SharedHeader, CapacityIsTheSmallerOfFieldAndView)
{
    struct Case {
        std::uint32_t field;
        std::size_t view;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {1048576, 24 + 1048576, 1048576},  // an honest engine
        {4096, 24 + 1048576, 4096},        // field smaller than the view
        {0xFFFFFFFFu, 24 + 100, 100},      // field claims more than is mapped
        {100, 24, 0},                      // header only
        {100, 23, 0},                      // not even the header
        {0, 24 + 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Header::Capacity(c.field, c.view), c.expected) << c.field << " " << c.view;
    }
}

TEST(SharedHeader, ReplyLengthDropsOneZeroByteAndStaysInside)
{
    const std::uint8_t data[] = {'a', 'b', 0, 0, 'x'};
    struct Case {
        std::uint32_t length;
        std::uint32_t capacity;
        std::size_t expected;
    };
    const Case cases[] = {
        {0, 5, 0},                                 // empty reply
        {2, 5, 2},                                 // no zero byte: all bytes kept
        {3, 5, 2},                                 // trailing zero byte dropped
        {4, 5, 3},                                 // only one zero byte is dropped
        {5, 5, 5},           {0xFFFFFFFFu, 5, 5},  // a length beyond the capacity is cut to it
        {0xFFFFFFFFu, 3, 2},                       // cut, then the zero byte at the end dropped
        {9, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Header::ReplyLength(data, c.length, c.capacity), c.expected) << c.length << " " << c.capacity;
    }
    const std::uint8_t zero[] = {0};
    EXPECT_EQ(Header::ReplyLength(zero, 1, 1), 0u);
}

}  // namespace Orvanta
