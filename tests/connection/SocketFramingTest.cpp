// The socket exchange's text: the request sent for a script, and how the
// engine's error text is told from a script's output.

#include "connection/SocketFraming.h"
#include "sim/server/SocketExchange.h"

#include <gtest/gtest.h>

#include <string>

namespace RoveraviDirezudada {

namespace {

TEST(SocketFraming, TheRequestIsTheScriptThenTheRscrLine)
{
    EXPECT_EQ(SocketFraming::BuildRequest("outv wtik"), std::optional<std::string>("outv wtik\nrscr"));
    EXPECT_EQ(SocketFraming::BuildRequest(""), std::optional<std::string>("\nrscr"));
    // Anything the engine could take as the request's end, or as a removal
    // script, is refused: the engine would run only part of the script.
    for (const char* script : {"rscr", "outs \"a\"\nrscr\nkill targ", "outs \"RScr\"", "inst\nRSCR\n", "xrscrx"}) {
        EXPECT_FALSE(SocketFraming::BuildRequest(script).has_value()) << script;
    }
}

TEST(SocketFraming, TheEnginesErrorTextsAreErrors)
{
    struct Case {
        const char* reply;
        const char* script;
    };
    const std::string longScript = "setv va00 1 setv va01 2 setv va02 3 frob setv va03 4 setv va04 5 setv va05 6";
    for (const Case& c : {
             Case{"Unknown command\n [{@}frob 3]", "frob 3"},
             Case{"Invalid command [outv 1 {@}frob]", "outv 1 frob"},
             Case{"Agent profiler not compiled in [{@}dbg: cpro]", "dbg: cpro"},
             // The excerpt may reach into the "rscr" line the engine was sent.
             Case{"Bad [outs {@}wnam\nrscr]", "outs wnam"},
             Case{"Bad ...  va01 2 setv va02 3 {@}frob setv va03 4 setv va04 5 s ... ", longScript.c_str()},
             Case{"Bad [setv va00 1 {@}setv va01 2 setv va02 3 frob setv va03 ... ", longScript.c_str()},
         }) {
        const std::string request = *SocketFraming::BuildRequest(c.script);
        EXPECT_TRUE(SocketFraming::IsErrorReply(c.reply, request)) << c.reply;
    }
}

TEST(SocketFraming, OutputIsNotAnErrorEvenWithTheMarker)
{
    const std::string request = "outs wnam\nrscr";
    for (const char* reply : {
             "",
             "Meadowbank",
             "{@}",
             "a [{@}]x",
             // A world name in the excerpt's form, quoting nothing sent.
             "My [world{@}]",
             "x [{@}other]",
             // The excerpt's form with the script, but a lead too long for it.
             "x ... s {@}wnam\nrscr]",
             // Not at the end.
             "x [outs {@}wnam] and more",
         }) {
        EXPECT_FALSE(SocketFraming::IsErrorReply(reply, request)) << reply;
    }
}

// Every place the stand-in engine can mark, in short and long scripts, is
// recognised by the connection as the engine's error.
TEST(SocketFraming, EveryExcerptTheStandInWritesIsAnError)
{
    for (const std::string& script :
         {std::string("dbg: cpro"), std::string(120, 'x'), std::string("outs \"a\" outv 1\n* note\nfrob"),
          std::string("outs \"{@}]\" frob outs \" ... {@}\"")}) {
        const std::string request = *SocketFraming::BuildRequest(script);
        for (std::size_t position = 0; position <= script.size(); ++position) {
            const std::string reply = "Oops" + Orvanta::Sim::ErrorExcerpt(script, position);
            ASSERT_TRUE(SocketFraming::IsErrorReply(reply, request)) << position << ": " << reply;
        }
    }
}

}  // namespace

}  // namespace RoveraviDirezudada
