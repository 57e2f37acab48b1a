/*
 * Checks how raw engine replies become results the program can act on. The helpers for numbers,
 * white space and tokens come first, then the functions that judge a whole reply: most give a
 * CommandResult with status, code and message, while the agent counts come back as an optional
 * list. A parser with an output argument writes it only on success, which the tests prove by
 * presetting a value. The last tests cover reply bytes that aren't UTF-8 and must still be
 * showable in a message.
 */
#include "capture/ReplyChecks.h"
#include "capture/EngineText.h"
#include "capture/ReplyText.h"
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using ::testing::TestWithParam;
using ::testing::Values;

TEST(ReplyTextTest, ParseInt32AcceptsOnlyAnOptionalMinusAndDigitsWithinRange)
{
    EXPECT_EQ(ReplyText::ParseInt32("0"), 0);
    EXPECT_EQ(ReplyText::ParseInt32("-5"), -5);
    EXPECT_EQ(ReplyText::ParseInt32("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 alone doesn't fit an int, and the minus would be
    // applied only after the literal is read.
    EXPECT_EQ(ReplyText::ParseInt32("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ReplyText::ParseInt32("0000000000012"), 12);
    // Holds the first number past each end of the range, and forms that other number parsers
    // accept: a plus sign, leading space, or digits followed by something else.
    for (const char* bad : {"", "-", "+5", "2147483648", "-2147483649", "99999999999999999999", "1 2", " 1", "1x",
                            "0x10", "1.0", "--1"}) {
        EXPECT_EQ(ReplyText::ParseInt32(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(ReplyTextTest, TrimAndTokensUseTheCLocaleWhiteSpace)
{
    EXPECT_EQ(ReplyText::Trim(" \t\n\v\f\rdone \r\n"), "done");
    EXPECT_EQ(ReplyText::Trim(" \t "), "");
    // A non-breaking space (0xa0) is not white space.
    EXPECT_EQ(ReplyText::Trim("\xa0x"), "\xa0x");
    // The tokens are views into the text passed in. Here that is a string literal, so they stay
    // valid for the comparison.
    EXPECT_EQ(ReplyText::Tokens("  4\t0\ndone  "), (std::vector<std::string_view>{"4", "0", "done"}));
    EXPECT_TRUE(ReplyText::Tokens(" \n ").empty());
}

// The engine's result code and reply, and what RunScript makes of them.
struct ScriptReplyCase {
    std::int32_t code;
    std::string reply;
    // True for a script that should print nothing: text other than white space is then an error
    // even with code 0.
    bool expectEmpty;
    CommandStatus status;
};

class ScriptReplyTest : public TestWithParam<ScriptReplyCase> {};

TEST_P(ScriptReplyTest, ClassifiesTheAnswer)
{
    const ScriptReplyCase& c = GetParam();
    const CommandResult result = CheckScriptReply(c.code, c.reply, c.expectEmpty);
    EXPECT_EQ(result.status, c.status);
    if (c.status == CommandStatus::Ok) {
        // A reply that was allowed, such as "anything", isn't copied into the message.
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.message, "");
    } else {
        // The code is passed on as it came, so an unexpected reply to a successful script is a
        // ScriptError with code 0. Callers must go by the status.
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.message, c.reply);  // the whole reply, untrimmed
    }
}

// A missing profiler is recognised in any letter case, and with code 0 as well as 1. Naming the
// profiler isn't enough: "Agent profiler missing" stays a ScriptError.
INSTANTIATE_TEST_SUITE_P(
    Replies, ScriptReplyTest,
    Values(ScriptReplyCase{0, "", true, CommandStatus::Ok}, ScriptReplyCase{0, " \r\n\t", true, CommandStatus::Ok},
           ScriptReplyCase{0, "anything", false, CommandStatus::Ok},
           ScriptReplyCase{0, " unexpected\n", true, CommandStatus::ScriptError},
           ScriptReplyCase{0, "Agent profiler not compiled in", true, CommandStatus::ProfilerMissing},
           ScriptReplyCase{1, "Agent profiler not compiled in this engine", true, CommandStatus::ProfilerMissing},
           ScriptReplyCase{1, "the AGENT PROFILER was not COMPILED", false, CommandStatus::ProfilerMissing},
           ScriptReplyCase{1, "Agent profiler missing", true, CommandStatus::ScriptError},
           ScriptReplyCase{1, "Invalid command", false, CommandStatus::ScriptError},
           ScriptReplyCase{1, "", false, CommandStatus::ScriptError},
           ScriptReplyCase{-7, "1234", false, CommandStatus::ScriptError}));

struct TickCase {
    std::string reply;
    std::optional<std::int32_t> ticks;  // none: BadReply
    std::string message;
};

class TickReplyTest : public TestWithParam<TickCase> {};

TEST_P(TickReplyTest, ReadsTheCounterOrNamesTheReply)
{
    const TickCase& c = GetParam();
    // No case contains 77, so finding it afterwards shows that a refused reply left the output
    // alone.
    std::int32_t ticks = 77;
    const CommandResult result = ParseTickReply(c.reply, ticks);
    if (c.ticks) {
        EXPECT_EQ(result.status, CommandStatus::Ok);
        EXPECT_EQ(ticks, *c.ticks);
    } else {
        EXPECT_EQ(result.status, CommandStatus::BadReply);
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(ticks, 77);
    }
}

// White space is trimmed before the reply is judged and quoted, so " 1 2 " appears as "1 2". A
// reply that is blank after trimming gets its own sentence instead of empty quotes.
INSTANTIATE_TEST_SUITE_P(
    Replies, TickReplyTest,
    Values(TickCase{" 1234\n", 1234, ""}, TickCase{"-5", -5, ""}, TickCase{"2147483647", 2147483647, ""},
           TickCase{"", std::nullopt, "The game returned no tick count."},
           TickCase{" \r\n", std::nullopt, "The game returned no tick count."},
           TickCase{"2147483648", std::nullopt, "The game returned \"2147483648\" instead of a numeric tick count."},
           TickCase{"+12", std::nullopt, "The game returned \"+12\" instead of a numeric tick count."},
           TickCase{" 1 2 ", std::nullopt, "The game returned \"1 2\" instead of a numeric tick count."},
           TickCase{"12.5", std::nullopt, "The game returned \"12.5\" instead of a numeric tick count."}));

TEST(AgentCountReplyTest, AcceptsOneCountPerRowThenDone)
{
    EXPECT_EQ(ParseAgentCountReply("4 0 done", 2), (std::vector<std::int32_t>{4, 0}));
    EXPECT_EQ(ParseAgentCountReply("\n4 \t 0 done \n", 2), (std::vector<std::int32_t>{4, 0}));
    // With no rows the closing word is still required, and the result is an empty list, not
    // nullopt.
    EXPECT_EQ(ParseAgentCountReply("done", 0), std::vector<std::int32_t>{});
}

TEST(AgentCountReplyTest, RefusesEveryOtherShape)
{
    // For two rows, "4 done" has too few counts and "4 0 1 done" too many. "4 0" lacks the closing
    // word, as a reply cut short would, so its counts can't be relied on.
    for (const char* bad : {"4 done", "4 0 ok", "4 0 done extra", "4 -1 done", "4 0 Done", "4 x done", "4 0", "",
                            "4 0 1 done", "4 +0 done", "4 99999999999 done", "done 4 0"}) {
        EXPECT_EQ(ParseAgentCountReply(bad, 2), std::nullopt) << '"' << bad << '"';
    }
}

TEST(KillAllReplyTest, OnlyDoneConfirms)
{
    EXPECT_TRUE(CheckKillAllReply("done\n").IsOk());
    EXPECT_TRUE(CheckKillAllReply("  done ").IsOk());

    // The comparison is case-sensitive, and the message carries the trimmed reply, unlike
    // CheckScriptReply, which keeps it whole.
    const CommandResult capital = CheckKillAllReply(" Done\n");
    EXPECT_EQ(capital.status, CommandStatus::ScriptError);
    EXPECT_EQ(capital.code, 0);
    EXPECT_EQ(capital.message, "Done");

    const CommandResult empty = CheckKillAllReply(" \n");
    EXPECT_EQ(empty.status, CommandStatus::ScriptError);
    EXPECT_EQ(empty.message, "The game did not confirm completion.");
}

TEST(KillPercentageReplyTest, ReadsTheDeletionCount)
{
    std::int32_t deleted = -1;
    EXPECT_TRUE(ParseKillPercentageReply("3 killed", deleted).IsOk());
    EXPECT_EQ(deleted, 3);
    // The variable still holds 3 here, so reading 0 proves that a count of zero is written too.
    EXPECT_TRUE(ParseKillPercentageReply("0 killed\n", deleted).IsOk());
    EXPECT_EQ(deleted, 0);
}

TEST(KillPercentageReplyTest, RefusesOtherRepliesWithTheTrimmedReply)
{
    struct Case {
        const char* reply;
        const char* message;
    };
    for (const Case& c :
         {Case{"3 killed extra", "3 killed extra"}, Case{" -1 killed\n", "-1 killed"}, Case{"3 Killed", "3 Killed"},
          Case{"killed", "killed"}, Case{"3", "3"}, Case{"x killed", "x killed"},
          Case{"", "The game returned no deletion count."}, Case{" \r\n ", "The game returned no deletion count."}}) {
        // A preset that no case contains, to show that a refused reply doesn't touch the count.
        std::int32_t deleted = 42;
        const CommandResult result = ParseKillPercentageReply(c.reply, deleted);
        EXPECT_EQ(result.status, CommandStatus::BadReply) << c.reply;
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(deleted, 42);
    }
}

}  // namespace

// Engine bytes in a message: UTF-8 kept, anything else read as Windows-1252,
// control characters shown escaped; the message's own words stay as written.
TEST(EngineText, EngineBytesBecomeShowableUtf8)
{
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // CR LF becomes a plain line feed and a tab stays, but a lone CR is escaped. The NUL case
    // passes its length because a string built from the bare literal would end at the NUL. The
    // surrogate's three bytes are each read as Windows-1252.
    const Case cases[] = {
        {"plain", "plain"},
        {"f\xC3\xBCr", "f\xC3\xBCr"},                                  // UTF-8 stays
        {"f\xFCr", "f\xC3\xBCr"},                                      // Windows-1252 "für"
        {"\x80 \x92 \x85", "\xE2\x82\xAC \xE2\x80\x99 \xE2\x80\xA6"},  // €, ’, …
        {"a\x81z", "a\\x81z"},                                         // undefined in the code page
        {"esc\x1B[31m", "esc\\x1B[31m"},
        {"line\r\nnext\ttab\rcr\x7F", "line\nnext\ttab\\x0Dcr\\x7F"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"c1 \xC2\x85", "c1 \\u0085"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a UTF-16 surrogate is no UTF-8
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EngineTextForMessage(c.bytes), c.shown) << c.bytes;
        EXPECT_TRUE(IsWellFormedUtf8(EngineTextForMessage(c.bytes))) << c.bytes;
    }
}

TEST(EngineText, RepliesQuotedInMessagesAreShowable)
{
    // Each function that quotes a reply is tried with bytes above 0x7F, since one that skipped the
    // conversion would put malformed UTF-8 into its message.
    std::int32_t ticks = 0;
    EXPECT_EQ(ParseTickReply("\xE9t\xE9\x1B", ticks).message,
              "The game returned \"\xC3\xA9t\xC3\xA9\\x1B\" instead of a numeric tick count.");
    EXPECT_EQ(CheckScriptReply(1, "Fehler f\xFCr \x1B", false).message, "Fehler f\xC3\xBCr \\x1B");
    EXPECT_EQ(CheckKillAllReply("  \x93nope\x94 ").message, "\xE2\x80\x9Cnope\xE2\x80\x9D");
    std::int32_t deleted = 0;
    EXPECT_EQ(ParseKillPercentageReply("3 get\xF6tet", deleted).message, "3 get\xC3\xB6tet");
}

}  // namespace Orvanta
