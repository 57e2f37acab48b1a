// The stand-in engine's side of the socket exchange: where a request ends,
// the error text with its excerpt, and the switch that turns the socket on.

#include "sim/server/SocketExchange.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using namespace Orvanta::Sim;

TEST(SocketExchange, ARequestEndsWithItsRscrLine)
{
    struct Case {
        std::string received;
        std::optional<std::string> script;
    };
    for (const Case& c : std::vector<Case>{
             {"outv wtik\nrscr", "outv wtik"},
             {"outv wtik\r\nrscr\r\n", "outv wtik"},
             {"outv wtik\nrscr\n", "outv wtik"},
             {"rscr", ""},
             {"\nrscr", ""},
             {"a\n\nrscr", "a\n"},
             {"outv wtik\nrsc", std::nullopt},
             {"outv wtikrscr", std::nullopt},
             {"outs \"rscr\"", std::nullopt},
             {"", std::nullopt},
         }) {
        const std::optional<std::string_view> script = CompleteSocketRequest(c.received);
        EXPECT_EQ(script ? std::optional<std::string>(*script) : std::nullopt, c.script) << c.received;
    }
}

TEST(SocketExchange, TheErrorTextMarksTheFailingTokenAsTheEngineDoes)
{
    EXPECT_EQ(SocketErrorText("Unknown command 'frob' (token 3)", "outv 1 frob 2", true),
              "Unknown command 'frob'\n [outv 1 {@}frob 2]");
    EXPECT_EQ(SocketErrorText("Division by zero (token 1)", "setv va00 1 divv va00 0", false),
              "Division by zero [{@}setv va00 1 divv va00 0]");
    EXPECT_EQ(SocketErrorText("Agent profiler not compiled in this engine", "dbg: cpro", false),
              "Agent profiler not compiled in this engine [{@}dbg: cpro]");
    EXPECT_EQ(SocketErrorText("DOIF without ENDI at the end of the script", "doif 1 eq 1", true),
              "DOIF without ENDI at the end of the script\n [doif 1 eq 1{@}]");
    // Strings and comments count as the tokenizer counts them.
    const std::string script = "outs \"a b \\\" c\" * note\nfrob";
    EXPECT_EQ(TokenOffset(script, 3), script.find("frob"));
    EXPECT_EQ(TokenOffset(script, 9), script.size());

    // Far from both ends, 20 bytes before the place and 30 after it.
    const std::string longScript(100, 'x');
    EXPECT_EQ(ErrorExcerpt(longScript, 40), " ... " + std::string(20, 'x') + "{@}" + std::string(30, 'x') + " ... ");
    EXPECT_EQ(ErrorExcerpt(longScript, 90), " ... " + std::string(20, 'x') + "{@}" + std::string(10, 'x') + "]");
    EXPECT_EQ(ErrorExcerpt(longScript, 5), " [" + std::string(5, 'x') + "{@}" + std::string(45, 'x') + " ... ");
}

}  // namespace

}  // namespace Orvanta
