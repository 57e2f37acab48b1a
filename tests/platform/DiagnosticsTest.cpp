// The diagnostic log: its switch, its ring, its one-line messages, the
// environment switch, and what a file operation leaves in it.

#include "platform/Diagnostics.h"
#include "platform/ReplaceFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts how often the log formats it.
struct Expensive {
    // Atomic, because formatting happens on whichever thread logs. The test that reads the counter
    // sets it to 0 first.
    static inline std::atomic<int> formatted{0};
};

}  // namespace

// The specialisation has to stand outside Orvanta and before the first call that formats an
// Expensive. Deriving from the string_view formatter supplies parse(), so only format() is written
// here.
template <>
struct fmt::formatter<Expensive> : fmt::formatter<std::string_view> {
    auto format(const Expensive&, fmt::format_context& context) const
    {
        ++Expensive::formatted;
        return fmt::formatter<std::string_view>::format("expensive", context);
    }
};

namespace Orvanta {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Keeps each line it is given, without a lock, so it suits only tests that log from one thread.
class CountingSink : public IDiagnosticSink {
public:
    void Write(const DiagnosticLine& line) override { lines.push_back(line); }
    std::vector<DiagnosticLine> lines;
};

DiagnosticLine Numbered(int n)
{
    DiagnosticLine line;
    line.message = "line " + std::to_string(n);
    return line;
}

}  // namespace

// Goes through four states in turn: no sink, a sink with the switch off, both on, and off again.
// The argument is formatted only in the third, so the counter ends at 1 and the sink holds one
// line.
TEST(Diagnostics, OffFormatsNothingUntilSwitchedOn)
{
    auto sink = std::make_shared<CountingSink>();
    ASSERT_FALSE(IsDiagnosticsOn());  // off by default
    Expensive::formatted = 0;

    DiagnosticInfo(DiagnosticArea::Program, "nobody listens: {}", Expensive{});
    InstallDiagnosticSink(sink);
    DiagnosticInfo(DiagnosticArea::Program, "a sink, still off: {}", Expensive{});
    EXPECT_FALSE(IsDiagnosticsOn());
    EnableDiagnostics(true);
    EXPECT_TRUE(IsDiagnosticsOn());
    DiagnosticWarning(DiagnosticArea::Connection, "on: {}", Expensive{});
    EnableDiagnostics(false);
    DiagnosticInfo(DiagnosticArea::Program, "off again: {}", Expensive{});
    // The sink is shared by the whole program, so it is taken out again for the tests that follow.
    InstallDiagnosticSink(nullptr);

    EXPECT_EQ(Expensive::formatted, 1);
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_EQ(sink->lines[0].message, "on: expensive");
    EXPECT_EQ(sink->lines[0].level, DiagnosticLevel::Warning);
    EXPECT_EQ(sink->lines[0].area, DiagnosticArea::Connection);
    // The line starts with the time of the call, which varies, so only its end is compared.
    EXPECT_THAT(FormatDiagnosticLine(sink->lines[0]), ::testing::EndsWith(" connection warning: on: expensive"));

    DiagnosticLine timed;
    // 12,345,678 microseconds print as 12.345 seconds: the rest is cut off, not rounded up to
    // 12.346, and the number is padded to ten characters.
    timed.time = std::chrono::microseconds(12'345'678);
    timed.level = DiagnosticLevel::Error;
    timed.area = DiagnosticArea::Files;
    timed.message = "x";
    EXPECT_EQ(FormatDiagnosticLine(timed), "    12.345 files error: x");
}

TEST(Diagnostics, ScopedSinkPutsTheOldSinkAndSwitchBack)
{
    auto outer = std::make_shared<CountingSink>();
    InstallDiagnosticSink(outer);
    {
        auto inner = std::make_shared<CountingSink>();
        const ScopedDiagnosticSink scoped(inner);
        // No call to EnableDiagnostics is needed: the scoped sink turns the switch on while it
        // lives.
        DiagnosticInfo(DiagnosticArea::Files, "inner");
        EXPECT_EQ(inner->lines.size(), 1u);
    }
    // Leaving the block restores both the outer sink and the switch, which was off. The outer sink
    // stays empty because the inner one took its place instead of being added to it.
    EXPECT_EQ(InstalledDiagnosticSink(), outer);
    EXPECT_FALSE(IsDiagnosticsOn());
    InstallDiagnosticSink(nullptr);
    EXPECT_TRUE(outer->lines.empty());
}

TEST(Diagnostics, RingKeepsTheNewestLinesInOrder)
{
    DiagnosticRing ring(3);
    for (int n = 1; n <= 5; ++n) {
        ring.Write(Numbered(n));
    }
    const std::vector<DiagnosticLine> lines = ring.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].message, "line 3");
    EXPECT_EQ(lines[2].message, "line 5");
    EXPECT_EQ(ring.Dropped(), 2u);

    const std::string text = ring.Text();
    EXPECT_EQ(text.substr(0, text.find('\n')), "(2 earlier lines dropped)");
    EXPECT_LT(text.find("line 3"), text.find("line 4"));
    EXPECT_LT(text.find("line 4"), text.find("line 5"));

    // Clearing resets the dropped count too, so Text() no longer opens with the notice.
    ring.Clear();
    EXPECT_EQ(ring.Text(), "");
    EXPECT_EQ(ring.Dropped(), 0u);
}

TEST(Diagnostics, LinesFromManyThreadsArriveWholeAndInTimeOrder)
{
    // Four writers of 500 lines make 2000, well under the ring's 10000, so a missing line can't be
    // put down to dropping.
    auto ring = std::make_shared<DiagnosticRing>(10000);
    const ScopedDiagnosticSink scoped(ring);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int n = 0; n < 500; ++n) {
                DiagnosticInfo(DiagnosticArea::Connection, "thread {} line {} {}", t, n, std::string(40, 'x'));
            }
        });
    }
    // Reads the ring while the writers are at work, so that reading and writing can overlap; what
    // it gets isn't checked.
    std::thread reader([&] {
        for (int i = 0; i < 50; ++i) {
            (void)ring->Text();
        }
    });
    // The threads are joined before the lines are counted and before the scoped sink goes away.
    for (std::thread& writer : writers) {
        writer.join();
    }
    reader.join();

    const std::vector<DiagnosticLine> lines = ring->Lines();
    ASSERT_EQ(lines.size(), 2000u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_THAT(lines[i].message, ::testing::EndsWith(std::string(40, 'x')));
        if (i > 0) {
            // Equal times are allowed, since two threads can log at the same reading of the clock.
            EXPECT_LE(lines[i - 1].time, lines[i].time);
        }
    }
}

TEST(Diagnostics, MessagesAreOneLineOfUtf8)
{
    struct Case {
        std::string text;
        std::string line;
    };
    // Valid UTF-8 passes unchanged, control characters are escaped, and bytes that form no valid
    // UTF-8 are written out as hex, one by one. That covers a lone Windows-1252 byte, a sequence
    // cut short, an overlong form and an encoded surrogate.
    const Case cases[] = {
        {"plain", "plain"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"tab\there, bell\x07, delete\x7F", "tab\\there, bell\\x07, delete\\x7F"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"Windows-1252 Caf\xE9", "Windows-1252 Caf\\xE9"},
        {"cut \xE2\x82", "cut \\xE2\\x82"},
        {"overlong \xC0\xAF, surrogate \xED\xA0\x80", "overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiagnosticOneLine(c.text), c.line) << c.text;
    }
    const std::string longest = DiagnosticOneLine(std::string(kMaxDiagnosticMessage * 2, 'a'));
    // The three dots may come on top of the limit.
    EXPECT_LE(longest.size(), kMaxDiagnosticMessage + 3);
    EXPECT_THAT(longest, ::testing::EndsWith("..."));
}

TEST(Diagnostics, ScriptsShowTheirFirstLineAndLengthOnly)
{
    EXPECT_EQ(DiagnosticScriptSummary("outv wtik"), "\"outv wtik\" (9 bytes)");
    EXPECT_EQ(DiagnosticScriptSummary("outs \"a\\b\""), "\"outs \\\"a\\\\b\\\"\" (10 bytes)");
    // Text after the first line must not reach the log. The dots show that something was left out,
    // and the 29 bytes still count all three lines.
    EXPECT_EQ(DiagnosticScriptSummary("enum 2 0 0\nouts \"secret\"\nnext"), "\"enum 2 0 0...\" (29 bytes)");
    // At most 80 bytes of the script are shown. In the case after this one the two-byte letter
    // would take bytes 80 and 81, so the cut moves back to 79.
    const std::string summary = DiagnosticScriptSummary(std::string(200, 's'));
    EXPECT_EQ(summary, "\"" + std::string(80, 's') + "...\" (200 bytes)");
    // Not cut inside a character.
    EXPECT_EQ(DiagnosticScriptSummary(std::string(79, 'a') + "\xC3\xA9z"),
              "\"" + std::string(79, 'a') + "...\" (82 bytes)");
}

TEST(Diagnostics, VerboseValues)
{
    for (const char* on : {"1", "true", "TRUE", "Yes", "on"}) {
        EXPECT_TRUE(IsVerboseValue(on)) << on;
    }
    // Another number doesn't count as on, and a blank in front isn't trimmed.
    for (const char* off : {"", "0", "2", "false", "off", "no", " 1"}) {
        EXPECT_FALSE(IsVerboseValue(off)) << off;
    }
}

TEST(Diagnostics, VerboseFromTheEnvironment)
{
#ifdef _WIN32
    const auto set = [](const char* value) { _putenv_s(kVerboseVariable, value); };
#else
    const auto set = [](const char* value) { setenv(kVerboseVariable, value, 1); };
#endif
    set("1");
    EXPECT_TRUE(VerboseFromEnvironment());
    set("0");
    EXPECT_FALSE(VerboseFromEnvironment());
#ifdef _WIN32
    _putenv_s(kVerboseVariable, "");  // removes it
#else
    unsetenv(kVerboseVariable);
#endif
    // An unset variable reads as off. The test leaves it unset, whatever it was before.
    EXPECT_FALSE(VerboseFromEnvironment());
}

TEST(Diagnostics, AFailedReplacementNamesThePathAndTheStep)
{
    const Orvanta::Test::TemporaryFolder folder("diagnostics");
    auto ring = std::make_shared<DiagnosticRing>();
    const ScopedDiagnosticSink scoped(ring);

    const std::string written = (folder / "report.csv").string();
    ASSERT_TRUE(ReplaceFileContents(written, "a,b\n").ok);
    const std::string full = (folder / "full.csv").string();
    ReplaceFileFaults faults;
    // The text is 4 bytes, so a disk that is full after 2 fails in the middle of writing.
    faults.diskFullAfter = 2;
    const ReplaceFileResult failed = ReplaceFileContents(full, "a,b\n", faults);
    ASSERT_FALSE(failed.ok);

    const std::vector<DiagnosticLine> lines = ring->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].area, DiagnosticArea::Files);
    EXPECT_EQ(lines[0].message, "replace \"" + written + "\": done, 4 bytes");
    EXPECT_EQ(lines[1].level, DiagnosticLevel::Warning);
    EXPECT_THAT(lines[1].message, HasSubstr("replace \"" + full + "\" failed while writing: " + failed.reason));
    EXPECT_THAT(lines[1].message, HasSubstr(" (system error "));
    // The log names the path and the size, not what was written.
    EXPECT_THAT(ring->Text(), Not(HasSubstr("a,b")));
}

}  // namespace Orvanta
