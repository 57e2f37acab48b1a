/*
 * Checks how the window size, folders, connection choice and watch choice are stored under their
 * keys and read back. The round-trip tests write through an InMemorySettingsStore, look at its raw
 * text to pin key names and formats, then read the values again; others plant bad text in the map
 * and expect defaults. The store has no file behind it, so what is written can be read at once
 * without a flush.
 */
#include "tests/settings/InMemorySettingsFiles.h"

#include "settings/SettingsKeys.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvanta {

namespace {

TEST(SettingsKeys, SizeIsRestoredOnlyWhenBothSidesExceed200)
{
    using Size = std::optional<std::int64_t>;
    struct Case {
        Size width;
        Size height;
        bool restored;
    };
    // 200 is just too small and 201 just enough, on either side. The last width is one more than
    // an int can hold.
    const Case cases[] = {
        {201, 201, true},
        {1200, 800, true},
        {200, 800, false},
        {800, 200, false},
        {200, 200, false},
        {-1300, 900, false},
        {1300, std::nullopt, false},
        {std::nullopt, 900, false},
        {std::nullopt, std::nullopt, false},
        {std::int64_t{std::numeric_limits<int>::max()} + 1, 900, false},
    };
    for (const Case& c : cases) {
        const std::optional<ClientSize> size = RestorableClientSize(c.width, c.height);
        EXPECT_EQ(size.has_value(), c.restored) << c.width.value_or(-1) << " x " << c.height.value_or(-1);
        // A mismatch has been reported above; this only guards the dereferences below.
        if (size && c.restored) {
            EXPECT_EQ(size->width, *c.width);
            EXPECT_EQ(size->height, *c.height);
        }
    }
}

TEST(SettingsKeys, FrameSettingsRoundTripThroughTheFourKeys)
{
    InMemorySettingsStore store;
    ASSERT_TRUE(WriteFrameSettings(store, ClientSize{1024, 700}, "/home/u/reports", "/home/u/saved"));
    EXPECT_EQ(store.flushCount, 1);
    // Comparing the whole map also catches a key too many.
    EXPECT_EQ(store.values, (SettingsFileContents{{"/window/w", "1024"},
                                                  {"/window/h", "700"},
                                                  {"/files/lastOpenDir", "/home/u/reports"},
                                                  {"/files/lastSaveDir", "/home/u/saved"}}));

    const FrameSettings read = ReadFrameSettings(store);
    // Has to stop the test here, as the next line dereferences the size.
    ASSERT_TRUE(read.clientSize);
    EXPECT_EQ(*read.clientSize, (ClientSize{1024, 700}));
    EXPECT_EQ(read.lastOpenDir, "/home/u/reports");
    EXPECT_EQ(read.lastSaveDir, "/home/u/saved");
}

TEST(SettingsKeys, MissingOrMalformedValuesGiveTheDefaults)
{
    InMemorySettingsStore store;
    FrameSettings read = ReadFrameSettings(store);
    EXPECT_FALSE(read.clientSize);
    EXPECT_EQ(read.lastOpenDir, "");
    EXPECT_EQ(read.lastSaveDir, "");

    // ReadInteger fails on "wide", and the good height alone makes no size.
    store.values = {{"/window/w", "wide"}, {"/window/h", "900"}};
    read = ReadFrameSettings(store);
    EXPECT_FALSE(read.clientSize) << "a width that isn't a number is no width";
}

TEST(SettingsKeys, AStoredSizeIsLimitedToTheRoomThereIs)
{
    EXPECT_EQ(LimitClientSize({100000, 100000}, {1900, 1150}), (ClientSize{1900, 1150}));
    // Each side is limited by itself: 900 stays while 100000 becomes 1150.
    EXPECT_EQ(LimitClientSize({900, 100000}, {1900, 1150}), (ClientSize{900, 1150}));
    EXPECT_EQ(LimitClientSize({900, 600}, {1900, 1150}), (ClientSize{900, 600}));
    // Room of zero or less sets no limit, so the stored size comes back unchanged.
    EXPECT_EQ(LimitClientSize({900, 600}, {0, -5}), (ClientSize{900, 600})) << "no display known";
}

TEST(SettingsKeys, TheConnectionChoiceRoundTripsAndFallsBackToSharedMemory)
{
    using RoveraviDirezudada::ConnectionKind;
    InMemorySettingsStore store;
    EXPECT_EQ(ReadConnectionChoice(store), ConnectionChoice{}) << "nothing stored";
    ASSERT_TRUE(WriteConnectionChoice(store, {ConnectionKind::Automatic, 20002}));
    EXPECT_EQ(store.values, (SettingsFileContents{{"/connection/kind", "auto"}, {"/connection/port", "20002"}}));
    EXPECT_EQ(ReadConnectionChoice(store), (ConnectionChoice{ConnectionKind::Automatic, 20002}));

    // A kind or port this program never writes leaves that value at its default.
    store.values = {{"/connection/kind", "tcp"}, {"/connection/port", "65536"}};
    // 65536 is one above the highest 16-bit port number.
    EXPECT_EQ(ReadConnectionChoice(store), ConnectionChoice{});
    // Kind and port are judged separately: the good kind is kept while port 0 gives way to 20001.
    store.values = {{"/connection/kind", "socket"}, {"/connection/port", "0"}};
    EXPECT_EQ(ReadConnectionChoice(store), (ConnectionChoice{ConnectionKind::Socket, 20001}));
}

TEST(SettingsKeys, TheWatchChoiceRoundTripsAndAValueOutOfItsLimitsIsItsDefault)
{
    InMemorySettingsStore store;
    EXPECT_EQ(ReadWatchChoice(store), WatchChoice{}) << "nothing stored";
    const WatchChoice chosen{2, 0.35, 10, 60};
    ASSERT_TRUE(WriteWatchChoice(store, chosen));
    // The fraction is stored as whole hundredths, 0.35 as 35, so an integer key is enough.
    EXPECT_EQ(store.values["/watch/paceAboveHundredths"], "35");
    EXPECT_EQ(ReadWatchChoice(store), chosen);

    // Each value is bad in its own way: 0 is too low, -5 negative, 86401 too high and "many" not a
    // number.
    store.values = {{"/watch/intervalSeconds", "0"},
                    {"/watch/paceAboveHundredths", "-5"},
                    {"/watch/forAtLeastSeconds", "86401"},
                    {"/watch/captureTicks", "many"}};
    EXPECT_EQ(ReadWatchChoice(store), WatchChoice{});
}

}  // namespace

}  // namespace Orvanta
