/*
 * Checks how an object name becomes a POSIX one: a fixed prefix, then safe bytes unchanged and the
 * others as a percent sign and two hex digits. The tests cover the encoding itself, that different
 * names never merge, and the length limit.
 */
#include "connection/os/ObjectName.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvanta {

namespace Os = RoveraviDirezudada::Os;

TEST(ObjectName, KeepsSafeBytesAndEncodesTheRest)
{
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"Docking Station_mutex", "/orvanta.Docking%20Station_mutex"},
        {"Sea-Monkeys_mem", "/orvanta.Sea-Monkeys_mem"},
        {"a.b", "/orvanta.a.b"},
        {"100%/x", "/orvanta.100%25%2Fx"},
        {std::string("\x01\xff", 2), "/orvanta.%01%FF"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Os::PosixObjectName(c.name), c.expected) << c.name;
    }
}

TEST(ObjectName, DistinctNamesStayDistinct)
{
    // Letter case and the encoding's own escape character must not merge names.
    EXPECT_NE(Os::PosixObjectName("Game_mutex"), Os::PosixObjectName("game_mutex"));
    // The space becomes %20, while the percent sign in the second name becomes %25, which gives
    // a%2520b.
    EXPECT_NE(Os::PosixObjectName("a b"), Os::PosixObjectName("a%20b"));
}

TEST(ObjectName, RefusesNamesBeyondTheSystemLimit)
{
    // What the prefix leaves for the encoded name. If it were 240, 81 spaces would already be too
    // many, since they encode to 243 bytes.
    const std::size_t room = Os::kPosixNameMax - Os::kPosixNamePrefix.size();
    EXPECT_EQ(Os::PosixObjectName(std::string(room, 'x')).size(), Os::kPosixNameMax);
    EXPECT_EQ(Os::PosixObjectName(std::string(room + 1, 'x')), "");
    // Three bytes per encoded character count against the limit too.
    EXPECT_EQ(Os::PosixObjectName(std::string(room / 3 + 1, ' ')), "");
}

}  // namespace Orvanta
