// A long run of requests with the default settings (every Execute opens and
// closes the engine's objects) leaves no descriptor, handle or mapping behind.

#include "connection/SharedMemoryConnection.h"
#include "tests/connection/ResourceCount.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

namespace Orvanta {

using namespace RoveraviDirezudada;

TEST(ConnectionResources, HundredThousandExecutesLeaveNothingBehind)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::SimOptions{{}, {"--tick-rate", "0"}, false});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    ConnectionSettings s = c.GetSettings();
    s.serverName = sim.GameName();
    s.autoDetectGame = false;
    s.sendExecutePrefix = true;
    c.SetSettings(s);

    std::string reply;
    std::int32_t code = 0;
    ASSERT_TRUE(c.Execute("outv 1", reply, code)) << c.GetStatus().lastError;
    const Orvanta::Test::ResourceCount before = Orvanta::Test::CountResources();

    constexpr int kCalls = 100000;
    int failures = 0;
    for (int i = 0; i < kCalls; ++i) {
        if (!c.Execute("outv 1", reply, code) || reply != "1") {
            if (++failures == 1) {
                ADD_FAILURE() << "call " << i << ": " << c.GetStatus().lastError;
            }
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(c.IsConnected());

    const Orvanta::Test::ResourceCount after = Orvanta::Test::CountResources();
    EXPECT_EQ(after.handles, before.handles);
    EXPECT_EQ(after.sharedMappings, before.sharedMappings);
    // The allocator may map a region or two of its own over a long run; one
    // left behind per call would be thousands.
    EXPECT_LE(after.mappings, before.mappings + 4) << ToString(before) << " -> " << ToString(after);
}

}  // namespace Orvanta
