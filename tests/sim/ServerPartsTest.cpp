// The pure parts of serving: the shared area, request handling, the request
// log, the command line and the tick schedule.

#include "sim/caos/Parser.h"
#include "sim/server/RequestHandler.h"
#include "sim/server/RequestLog.h"
#include "sim/server/SharedArea.h"
#include "sim/server/SimOptions.h"
#include "sim/server/TickScheduler.h"
#include "tests/sim/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvanta {

namespace {

using namespace Orvanta::Sim;

// Test memory for a shared area: a header followed by capacity bytes, all filled with 0xAA, so a
// zero found later must have been written by the code under test. Areas made from it write into
// bytes, so the Buffer has to outlive them.
struct Buffer {
    explicit Buffer(std::size_t capacity) : bytes(SharedHeader::kHeaderSize + capacity, 0xAA) {}
    // Takes the result without a check, so the buffer needs room behind its header. The
    // header-only case below calls MakeSharedArea directly for that reason.
    SharedArea Area(std::size_t wanted) { return *MakeSharedArea(bytes.data(), bytes.size(), wanted); }
    // Sets the text and the length field at offset 12 independently, so a test can claim a length
    // that doesn't match the text. No zero byte is added, and the text must fit the capacity
    // because memcpy checks nothing.
    void PutRequest(std::string_view text, std::uint32_t lengthField)
    {
        std::memcpy(bytes.data() + SharedHeader::kHeaderSize, text.data(), text.size());
        SharedHeader::WriteU32(bytes.data(), 12, lengthField);
    }
    std::vector<std::uint8_t> bytes;
};

// Fixes the header layout by offset: magic at 0, process id at 4, result code at 8, data length at
// 12 and buffer size at 16. Clients read these places directly, so moving one breaks them.
TEST(SharedArea, HeaderHoldsMagicPidAndBufferSize)
{
    Buffer buffer(64);
    const SharedArea area = buffer.Area(64);
    WriteHeader(area, SharedHeader::kMagic, 4242, 64);
    EXPECT_EQ(std::memcmp(buffer.bytes.data(), "c2e@", 4), 0);
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 4), 4242u);
    // The result code and data length were 0xAAAAAAAA before, so WriteHeader has to clear them
    // itself.
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 8), 0u);
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 12), 0u);
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 16), 64u);
}

// The capacity is the smaller of the wanted size and what the view holds behind the header: 1000
// wanted of 16 gives 16, and 8 wanted of 16 gives 8.
TEST(SharedArea, CapacityNeverExceedsTheView)
{
    Buffer buffer(16);
    EXPECT_EQ(buffer.Area(1000).capacity, 16u);
    EXPECT_EQ(buffer.Area(8).capacity, 8u);
    std::vector<std::uint8_t> tiny(SharedHeader::kHeaderSize);
    // A view that ends with the header has no room for data, so there is no area at all.
    EXPECT_FALSE(MakeSharedArea(tiny.data(), tiny.size(), 10));
}

// A request ends at whichever comes first: a zero byte, the length field or the capacity.
TEST(SharedArea, RequestsAreReadWithinTheirLengthAndTheCapacity)
{
    Buffer buffer(16);
    const SharedArea area = buffer.Area(16);
    // The explicit count of 7 keeps the zero inside the string; a plain literal would end at
    // "abc". The length of 8 covers the whole text, so here the zero byte ends the request.
    buffer.PutRequest(std::string("abc\0def", 7), 8);
    EXPECT_EQ(ReadRequest(area), "abc");
    // The new text overwrites the old zero byte, leaving the length of 3 to make the cut.
    buffer.PutRequest("abcdef", 3);
    EXPECT_EQ(ReadRequest(area), "abc");
    // A length beyond the buffer is clipped to it; no zero byte at all.
    buffer.PutRequest("0123456789abcdef", 0xFFFFFFFF);
    EXPECT_EQ(ReadRequest(area), "0123456789abcdef");
    // A length of zero gives an empty request even though an 'x' lies in the buffer.
    buffer.PutRequest("x", 0);
    EXPECT_EQ(ReadRequest(area), "");
}

// The area and its bytes are shared by the replies below, and one check relies on what an earlier
// reply left behind, so their order matters.
TEST(SharedArea, RepliesAreCutAndTerminated)
{
    Buffer buffer(8);
    const SharedArea area = buffer.Area(8);
    // The zero byte counts towards the capacity: of ten characters, seven fit into 8 bytes beside
    // it, and the length field says 8.
    WriteReply(area, "0123456789", 1, {});
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 8), 1u);
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 12), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.bytes.data() + SharedHeader::kHeaderSize), 8),
              std::string("0123456\0", 8));
    EXPECT_EQ(buffer.bytes.size(), SharedHeader::kHeaderSize + 8);  // nothing written past the area

    // Without the zero byte, the length field counts the text alone, 2 for "ab".
    ReplyShape noZero;
    noZero.zeroByte = false;
    WriteReply(area, "ab", 0, noZero);
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 12), 2u);
    EXPECT_EQ(buffer.bytes[SharedHeader::kHeaderSize + 2], '2');  // what was there before stays

    // The override changes the length field and nothing else: the text and its zero byte are
    // written as usual, so index 2 now holds 0 instead of '2'.
    ReplyShape lying;
    lying.lengthOverride = 999999;
    WriteReply(area, "ab", 0, lying);
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 12), 999999u);
    EXPECT_EQ(buffer.bytes[SharedHeader::kHeaderSize + 2], 0);

    // An empty reply still has its zero byte, hence the length of 1.
    WriteReply(area, "", 0, {});
    EXPECT_EQ(SharedHeader::ReadU32(buffer.bytes.data(), 12), 1u);
}

TEST(RequestHandler, RunsExecuteRequestsAndRefusesOthersWhenStrict)
{
    auto engine = Orvanta::SimTest::MakeEngine();
    HandlerSettings strict;
    // In strict mode a type other than 'execute' is an error with a message; the default, tested
    // below, answers an unknown type with code 0 and no text.
    strict.strictRequests = true;
    RequestHandler handler(*engine, strict);
    const Reply ping = handler.Handle("execute\nouts \"ping\"", 100);
    EXPECT_EQ(ping.resultCode, 0);
    EXPECT_EQ(ping.text, "ping");
    // A carriage return before the line break belongs to neither the request type nor the script.
    EXPECT_EQ(handler.Handle("execute\r\nouts \"a\"", 100).text, "a");
    // A request without a second line is an empty script, which succeeds with no output.
    EXPECT_EQ(handler.Handle("execute", 100).text, "");

    // Tokens are counted from 1 within the script, without the request line: outv, 1, frob makes
    // frob the third.
    const Reply error = handler.Handle("execute\noutv 1 frob", 100);
    EXPECT_EQ(error.resultCode, 1);
    EXPECT_EQ(error.text, "Unknown command 'frob' (token 3)");

    // With no line break the whole request is its first line, so the message quotes all of it.
    const Reply other = handler.Handle("outs \"ping\"", 100);
    EXPECT_EQ(other.resultCode, 1);
    EXPECT_EQ(other.text, "Unknown request type 'outs \"ping\"': only 'execute' requests are served");
    // 'iscr' is refused here too, although the handler runs it when not strict.
    EXPECT_EQ(handler.Handle("iscr\nouts \"x\"", 100).resultCode, 1);
}

// As the engine reads the first line: its first word is the request type.
TEST(RequestHandler, RequestTypesAsTheEngineReadsThem)
{
    auto engine = Orvanta::SimTest::MakeEngine();
    RequestHandler handler(*engine, {});
    struct Case {
        std::string request;
        std::int32_t code;
        std::string text;
    };
    // One handler takes these in order, so installed scripts add up. 'iscr' runs its script like
    // 'execute', and further words on the first line are ignored. 'scrp' stores its script without
    // running it, after checking that the header has four numbers and the script parses.
    const Case cases[] = {
        {"execute\nouts \"a\"", 0, "a"},
        {"iscr\nouts \"b\"", 0, "b"},
        {"execute extra words\r\nouts \"c\"", 0, "c"},
        {"outs \"ping\"", 0, ""},  // the script alone: an unknown type
        {"frob\nouts \"x\"", 0, ""},
        {"", 0, ""},
        {"iscr\noutv 1 frob", 1, "Unknown command 'frob' (token 3)"},
        {"scrp 2 15 1000 9\nouts \"never run\"", 0, ""},
        {"scrp 2 15 1000\nouts \"x\"", 1, "Script header needs family, genus, species and event: 'scrp 2 15 1000'"},
        {"scrp 2 15 1000 9\nouts frob", 1, ParseScript("outs frob").error},
    };
    for (const Case& c : cases) {
        const Reply reply = handler.Handle(c.request, 100);
        EXPECT_EQ(reply.resultCode, c.code) << c.request;
        EXPECT_EQ(reply.text, c.text) << c.request;
    }
    // Three 'scrp' requests leave one script. The last has the same four numbers but doesn't
    // parse, so it must not replace the stored one. The size is asserted first because at() throws
    // on a missing key.
    ASSERT_EQ(handler.InstalledScripts().size(), 1u);
    EXPECT_EQ(handler.InstalledScripts().at("2 15 1000 9"), "outs \"never run\"");
}

TEST(RequestHandler, FixedAnswersAndGarbage)
{
    auto engine = Orvanta::SimTest::MakeEngine();
    HandlerSettings settings;
    // Answers are looked up by the script's text and returned unchanged, spaces and line break
    // included, even where the engine would give a number or a report.
    settings.answers = {{"outv wtik", "  77\n"}, {"dbg: prof", "nonsense"}};
    RequestHandler answering(*engine, settings);
    EXPECT_EQ(answering.Handle("execute\noutv wtik", 100).text, "  77\n");
    EXPECT_EQ(answering.Handle("execute\ndbg: prof", 100).text, "nonsense");
    // The match is exact: a second space makes it another script, which the engine runs, giving 0
    // since it has not ticked.
    EXPECT_EQ(answering.Handle("execute\noutv  wtik", 100).text, "0");

    // Garbage replaces the text but not the result code, so a client sees success with 1 to 64
    // bytes of nonsense.
    HandlerSettings garbage;
    garbage.garbageReplies = true;
    RequestHandler noisy(*engine, garbage);
    const Reply first = noisy.Handle("execute\nouts \"ping\"", 100);
    EXPECT_EQ(first.resultCode, 0);
    EXPECT_FALSE(first.text.empty());
    EXPECT_LE(first.text.size(), 64u);
    EXPECT_NE(first.text, "ping");
}

// Backslash, line feed, carriage return and tab get short escapes; other control bytes and those
// from 0x7F up become \x with two capital hex digits. Doubling the backslash is what lets
// UnescapeRequest restore the exact request.
TEST(RequestLog, EscapesEveryByteThatCouldBreakALine)
{
    const std::string request("execute\nouts \"a\\b\"\r\t\x01\x7f\xc3\xa9 ~");
    const std::string line = EscapeRequest(request);
    EXPECT_EQ(line, "execute\\nouts \"a\\\\b\"\\r\\t\\x01\\x7F\\xC3\\xA9 ~");
    EXPECT_EQ(UnescapeRequest(line), request);
    // Unknown or incomplete escapes stay as they are: \q, \x with a single digit, and a backslash
    // at the end.
    EXPECT_EQ(UnescapeRequest("\\q \\x4 end\\"), "\\q \\x4 end\\");
}

TEST(SimOptions, ReadsEverySwitch)
{
    // Mixes both spellings, a value as the next argument and one after '='. Numbers are decimal
    // despite leading zeros: 099 is 99, and 020001 is 20001, not the octal 8193.
    const auto parsed = ParseSimOptions({"--game",
                                         "Creatures 3",
                                         "--world",
                                         "w.txt",
                                         "--seed",
                                         "099",
                                         "--tick-rate=0",
                                         "--world-name",
                                         "",
                                         "--buffer-size",
                                         "64",
                                         "--log",
                                         "l.txt",
                                         "--ready",
                                         "--stdin-exit",
                                         "--parent",
                                         "12",
                                         "--socket-port",
                                         "020001",
                                         "--no-profiler",
                                         "--hang",
                                         "--exit-during-request",
                                         "--bad-magic",
                                         "--no-request-event",
                                         "--no-result-event",
                                         "--no-mapping",
                                         "--header-buffer-size",
                                         "4294967295",
                                         "--reply-length",
                                         "0",
                                         "--no-zero-byte",
                                         "--ticks-backwards",
                                         "3",
                                         "--slow-ms",
                                         "250",
                                         "--garbage-replies",
                                         "--answer",
                                         "outv wtik",
                                         "5",
                                         "--answer=dbg: prof",
                                         "x"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.game, "Creatures 3");
    EXPECT_EQ(o.worldFile, "w.txt");
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.tickRate, 0u);
    // An empty name that was given differs from no name at all, which the optional keeps apart.
    // The reply length of 0 below works the same way.
    EXPECT_EQ(o.worldName, std::optional<std::string>(""));
    EXPECT_EQ(o.bufferSize, 64u);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_TRUE(o.ready && o.stdinExit && o.noProfiler && o.hang && o.exitDuringRequest && o.badMagic);
    EXPECT_TRUE(o.noRequestEvent && o.noResultEvent && o.noMapping && o.noZeroByte && o.garbageReplies);
    EXPECT_EQ(o.parentPid, std::optional<std::uint32_t>(12));
    EXPECT_EQ(o.socketPort, std::optional<std::uint16_t>(20001));
    EXPECT_EQ(o.headerBufferSize, std::optional<std::uint32_t>(4294967295u));
    EXPECT_EQ(o.replyLength, std::optional<std::uint32_t>(0));
    EXPECT_EQ(o.ticksBackwards, std::optional<std::uint32_t>(3));
    EXPECT_EQ(o.slowMs, 250u);
    ASSERT_EQ(o.answers.size(), 2u);
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(o.answers[0], (std::pair<std::string, std::string>("outv wtik", "5")));
    // In the '=' form the script follows the sign and the answer is still the next argument.
    EXPECT_EQ(o.answers[1], (std::pair<std::string, std::string>("dbg: prof", "x")));
}

TEST(SimOptions, DefaultsAndErrors)
{
    const auto none = ParseSimOptions({});
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.options.game, "Docking Station");
    EXPECT_EQ(none.options.tickRate, 20u);
    EXPECT_EQ(none.options.bufferSize, 1048576u);
    EXPECT_EQ(none.options.socketPort, std::nullopt);
    // Port 0 is a value of its own and must not be taken for a missing switch, which gives
    // nullopt.
    EXPECT_EQ(ParseSimOptions({"--socket-port=0"}).options.socketPort, std::optional<std::uint16_t>(0));

    // The messages are compared word for word, so changing a limit or an option's type shows up
    // here. Negative numbers are refused instead of wrapping to large unsigned ones, and hex is
    // not read.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--frob"}, "The following argument was not expected: --frob"},
        {{"--game"}, "--game: 1 required TEXT missing"},
        {{"--game", ""}, "--game: needs a text that is not empty"},
        {{"--tick-rate", "1001"}, "--tick-rate: needs a number from 0 to 1000"},
        {{"--tick-rate", "-1"}, "--tick-rate: needs a number from 0 to 1000"},
        {{"--buffer-size", "0"}, "--buffer-size: needs a number from 1 to 268435456"},
        {{"--seed", "x"}, "--seed: needs a number from 0 to 18446744073709551615"},
        {{"--seed", "-1"}, "--seed: needs a number from 0 to 18446744073709551615"},
        {{"--reply-length", "0x10"}, "--reply-length: needs a number from 0 to 4294967295"},
        {{"--answer", "only"}, "--answer: 2 required [TEXT,TEXT] missing"},
        {{"--hang=1"}, "hang was given a disallowed flag override"},
        {{"--socket-port"}, "--socket-port: 1 required UINT missing"},
        {{"--socket-port", "65536"}, "--socket-port: needs a number from 0 to 65535"},
        {{"--socket-port=-1"}, "--socket-port: needs a number from 0 to 65535"},
    };
    for (const auto& c : bad) {
        const auto parsed = ParseSimOptions(c.args);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(TickScheduler, TicksAtTheRateAndRestartsWhenFarBehind)
{
    using Clock = TickScheduler::Clock;
    const Clock::time_point start{};
    // 20 ticks a second make one due every 50 ms, so 49 ms is too early and 50 ms is on time.
    TickScheduler ticks(20, start);
    EXPECT_FALSE(ticks.TakeDue(start + std::chrono::milliseconds(49)));
    // Half a millisecond is left and is rounded up to 1; rounding down to 0 would make a waiting
    // loop spin until the tick is due.
    EXPECT_EQ(ticks.MillisecondsUntilNext(start + std::chrono::microseconds(49500)), 1u);
    EXPECT_TRUE(ticks.TakeDue(start + std::chrono::milliseconds(50)));
    // Taking the tick at 50 ms moved the next to 100 ms, so at 60 ms none is due and 40 ms remain.
    EXPECT_FALSE(ticks.TakeDue(start + std::chrono::milliseconds(60)));
    EXPECT_EQ(ticks.MillisecondsUntilNext(start + std::chrono::milliseconds(60)), 40u);
    // A second's stall gives one tick, then the schedule starts again.
    EXPECT_TRUE(ticks.TakeDue(start + std::chrono::milliseconds(1100)));
    // The ticks missed during the stall are dropped. Were they caught up, another would be due at
    // once; instead the next comes at 1150 ms.
    EXPECT_FALSE(ticks.TakeDue(start + std::chrono::milliseconds(1101)));
    EXPECT_EQ(ticks.MillisecondsUntilNext(start + std::chrono::milliseconds(1100)), 50u);

    // A rate of 0 pauses the world. No tick falls due even after an hour, and the wait is the
    // largest 32-bit value, not 0, which would read as due now.
    TickScheduler paused(0, start);
    EXPECT_TRUE(paused.Paused());
    EXPECT_FALSE(paused.TakeDue(start + std::chrono::hours(1)));
    EXPECT_EQ(paused.MillisecondsUntilNext(start), 0xFFFFFFFFu);
}

}  // namespace

}  // namespace Orvanta
