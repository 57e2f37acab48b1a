// The tokenizer and parser: every script is checked whole before it runs.

#include "sim/caos/Parser.h"
#include "sim/caos/Tokenizer.h"
#include "tests/sim/TestWorld.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

using Orvanta::SimTest::MakeEngine;
using Orvanta::SimTest::RunCaos;

// Words come back in lower case, so later stages can compare keywords directly, while string
// tokens hold their text with the quotes removed and the escapes decoded.
TEST(CaosTokenizer, ReadsNumbersStringsWordsAndComments)
{
    const auto tokens = Orvanta::Sim::Tokenize("OUTV -12 outv 1.5 .25 outs \"a \\\"b\\\" \\\\ \\n\" * a comment\nWTIK");
    ASSERT_TRUE(tokens.ok) << tokens.error;
    // Eight tokens: three words and three numbers, then the string, then wtik after the line
    // break. The comment yields none. This is an ASSERT because the lines below index into the
    // list.
    ASSERT_EQ(tokens.tokens.size(), 8u);
    EXPECT_EQ(tokens.tokens[0].text, "outv");
    EXPECT_EQ(tokens.tokens[1].kind, Orvanta::Sim::TokenKind::Integer);
    EXPECT_EQ(tokens.tokens[1].integer, -12);
    EXPECT_EQ(tokens.tokens[3].kind, Orvanta::Sim::TokenKind::Float);
    EXPECT_DOUBLE_EQ(tokens.tokens[3].real, 1.5);
    EXPECT_DOUBLE_EQ(tokens.tokens[4].real, 0.25);
    EXPECT_EQ(tokens.tokens[6].kind, Orvanta::Sim::TokenKind::String);
    EXPECT_EQ(tokens.tokens[6].text, "a \"b\" \\ \n");
    EXPECT_EQ(tokens.tokens[7].text, "wtik");
    // Token numbers count from 1, so index 7 carries number 8. The error messages in the table
    // below use the same numbering.
    EXPECT_EQ(tokens.tokens[7].number, 8u);
}

// The error is compared as a whole, so a change to a message's wording or to its token number
// fails the case.
struct BadScript {
    const char* script;
    const char* error;
};

class CaosParseErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(CaosParseErrors, GiveOnlyTheErrorAndRunNothing)
{
    // Each script begins with output and a kill, so that anything run before
    // the error would show.
    auto engine = MakeEngine();
    // This prefix is nine tokens long, so the first token of each table script is number 10. A
    // longer or shorter prefix would shift the numbers expected throughout the table.
    const std::string script = std::string("outs \"before\" enum 2 15 1000 kill targ next ") + GetParam().script;
    const auto result = engine->Execute(script, 1 << 20);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.error, GetParam().error);
    // The count is still 10, so the loop of kills in the prefix never ran although it stands
    // before the error.
    EXPECT_EQ(RunCaos(*engine, "outv totl 2 15 1000"), "10");
}

// The number names the token at fault, not the command's start: in "outs 5" the 5 is token 11.
// Comparison errors point at the operator, so "doif 1 is 1" gives 12. When the script ends too
// early there is no token to name, and the message says so instead. 2147483648 is one more than
// the largest signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Table, CaosParseErrors,
    ::testing::Values(BadScript{"frob", "Unknown command 'frob' (token 10)"},
                      BadScript{"outs \"unterminated", "Unterminated string (token 11)"},
                      BadScript{"outs \"a\"b", "Expected white space after a string (token 11)"},
                      BadScript{"outv 12x", "Malformed number '12x' (token 11)"},
                      BadScript{"outv 2147483648", "Integer out of range '2147483648' (token 11)"},
                      BadScript{"outs 5", "OUTS needs a string, not an integer like '5' (token 11)"},
                      BadScript{"outv wnam", "OUTV needs a number, not a string like 'wnam' (token 11)"},
                      BadScript{"outv", "OUTV needs a number at the end of the script"},
                      BadScript{"kill 3", "KILL needs an agent, not an integer like '3' (token 11)"},
                      BadScript{"setv va100 1", "SETV needs a variable VA00 to VA99, not 'va100' (token 11)"},
                      BadScript{"setv 1 1", "SETV needs a variable VA00 to VA99, not '1' (token 11)"},
                      BadScript{"enum 1 2 3 outs \"x\"", "ENUM without NEXT at the end of the script"},
                      BadScript{"doif 1 eq 1 outs \"x\" next", "NEXT where ENDI was expected (token 16)"},
                      BadScript{"endi", "ENDI without DOIF (token 10)"},
                      BadScript{"next", "NEXT without ENUM (token 10)"},
                      BadScript{"doif 1 is 1 endi", "Expected EQ, NE, GT, LT, GE or LE but found 'is' (token 12)"},
                      BadScript{"doif 1 eq \"a\" endi", "Cannot compare an integer with a string (token 12)"},
                      BadScript{"doif targ gt null endi", "Agents can only be compared with EQ or NE (token 12)"},
                      BadScript{"doif eq 1 endi", "Expected a value but found 'eq' (token 11)"},
                      BadScript{"outv frob", "Unknown value 'frob' (token 11)"},
                      BadScript{"dbg: frob", "Unknown command DBG: 'frob' (token 11)"},
                      BadScript{"5", "Expected a command but found '5' (token 10)"},
                      BadScript{"outs [abc]", "Unknown value '[abc]' (token 11)"}));

TEST(CaosParser, KeywordsInAnyLetterCase)
{
    auto engine = MakeEngine();
    // The expected text is three outputs run together: "a", then the count 10, then the 3 stored
    // in va07. The variable is set as Va07 and read as va07, so names ignore case too.
    EXPECT_EQ(RunCaos(*engine, "OuTs \"a\" OUTV ToTl 2 15 1000 dBg: CpRo SeTv Va07 3 OUTV va07"), "a103");
}

TEST(CaosParser, DeepNestingIsRefusedInsteadOfExhaustingTheStack)
{
    // None of these blocks is closed, yet the error expected is the one about depth. The limit has
    // to stop the parser on the way down, before it reaches the end and could miss an ENDI.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "doif 1 eq 1 ";
    const auto blocks = Orvanta::Sim::ParseScript(deep);
    EXPECT_FALSE(blocks.ok);
    EXPECT_NE(blocks.error.find("Blocks nested more than 256 deep"), std::string::npos) << blocks.error;

    // Each rand takes the next one as its argument, so this nests expressions without opening a
    // block. It needs a limit of its own, as the block limit would not see it.
    std::string rands = "outv ";
    for (int i = 0; i < 100000; ++i)
        rands += "rand ";
    const auto args = Orvanta::Sim::ParseScript(rands);
    EXPECT_FALSE(args.ok);
    EXPECT_NE(args.error.find("Expression nested too deeply"), std::string::npos) << args.error;
}

TEST(CaosParser, EmptyAndCommentOnlyScriptsSucceedWithNoOutput)
{
    auto engine = MakeEngine();
    // RunCaos returns a failure as text beginning with "ERROR:", so an empty result means success
    // as well as no output.
    EXPECT_EQ(RunCaos(*engine, ""), "");
    EXPECT_EQ(RunCaos(*engine, "  \n\t* nothing to do\n"), "");
}

}  // namespace

}  // namespace Orvanta
