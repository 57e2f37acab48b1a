#pragma once

// The diagnostic log: short lines about what the program tried with the
// operating system and the game (connection attempts, object names, time-outs,
// reply sizes and codes, file operations and their errors), for a user whose
// attach fails to send along.
//
// It is off by default. Code logs through DiagnosticInfo and its kin, which
// cost one relaxed atomic load while the log is off: the message is not
// formatted and no argument's formatter runs. The program switches it on with
// EnableDiagnostics once a sink is installed; every line then goes to that one
// sink, in the order written, from whichever thread wrote it.
//
// Messages are UTF-8 and one line each: a line break, another control
// character or a byte that isn't UTF-8 in a message (a file or game name, an
// engine's text) is written as an escape ("\n", "\x01"), and a message is cut
// at kMaxDiagnosticMessage bytes.
//
//   auto ring = std::make_shared<DiagnosticRing>(2000);
//   InstallDiagnosticSink(ring);
//   EnableDiagnostics(true);
//   DiagnosticInfo(DiagnosticArea::Files, "replace {}: {}", path, reason);
//   std::string text = ring->Text();

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

enum class DiagnosticLevel { Info, Warning, Error };

// What a line is about.
enum class DiagnosticArea {
    Program,     // start, switches, settings
    Connection,  // the engine connections: attempts, requests, replies
    System,      // the named objects and processes under a connection
    Files,       // replacing, moving, identifying and writing files
};

// "info", "warning", "error"; "program", "connection", "system", "files".
std::string_view DiagnosticLevelName(DiagnosticLevel level);
std::string_view DiagnosticAreaName(DiagnosticArea area);

inline constexpr std::size_t kMaxDiagnosticMessage = 2000;

// The time of a line, on the steady clock, since this program started.
using DiagnosticTime = std::chrono::microseconds;

struct DiagnosticLine {
    DiagnosticTime time{0};
    DiagnosticLevel level = DiagnosticLevel::Info;
    DiagnosticArea area = DiagnosticArea::Program;
    std::string message;  // UTF-8, one line, without a line break
};

// The line as text, without a line break: "    12.345 connection info: ...",
// seconds to the millisecond.
std::string FormatDiagnosticLine(const DiagnosticLine& line);

// Where the lines go. Write is called under the log's lock, so a sink sees one
// line at a time and needs no lock for its own writing; it must not log.
class IDiagnosticSink {
public:
    virtual ~IDiagnosticSink() = default;
    virtual void Write(const DiagnosticLine& line) = 0;
};

// Installs the sink every line goes to, in place of any before it; nullptr
// leaves none. Whatever was installed stays alive until a line under way has
// been written.
void InstallDiagnosticSink(std::shared_ptr<IDiagnosticSink> sink);
std::shared_ptr<IDiagnosticSink> InstalledDiagnosticSink();

// Switches the log on or off. Lines are written only while it is on and a sink
// is installed.
void EnableDiagnostics(bool on);

namespace Detail {
inline std::atomic<bool> diagnosticsOn{false};
void WriteDiagnostic(DiagnosticLevel level, DiagnosticArea area, std::string message);
}  // namespace Detail

// True while lines are written: a caller whose message needs work of its own
// (a loop, a look-up) asks first.
inline bool IsDiagnosticsOn()
{
    return Detail::diagnosticsOn.load(std::memory_order_relaxed);
}

template <typename... Args>
void LogDiagnostic(DiagnosticLevel level, DiagnosticArea area, fmt::format_string<Args...> format, Args&&... args)
{
    if (IsDiagnosticsOn()) {
        Detail::WriteDiagnostic(level, area, fmt::format(format, std::forward<Args>(args)...));
    }
}

template <typename... Args>
void DiagnosticInfo(DiagnosticArea area, fmt::format_string<Args...> format, Args&&... args)
{
    LogDiagnostic(DiagnosticLevel::Info, area, format, std::forward<Args>(args)...);
}

template <typename... Args>
void DiagnosticWarning(DiagnosticArea area, fmt::format_string<Args...> format, Args&&... args)
{
    LogDiagnostic(DiagnosticLevel::Warning, area, format, std::forward<Args>(args)...);
}

template <typename... Args>
void DiagnosticError(DiagnosticArea area, fmt::format_string<Args...> format, Args&&... args)
{
    LogDiagnostic(DiagnosticLevel::Error, area, format, std::forward<Args>(args)...);
}

// A text as one line of the log: the escapes and the cut that every message
// gets, for a caller that writes such lines itself.
std::string DiagnosticOneLine(std::string_view text);

// A script as a log may show it: its first line (at most 80 bytes) in double
// quotes, with '"' and '\' escaped, and its length; never the rest, which may
// hold a user's own text.
std::string DiagnosticScriptSummary(std::string_view script);

// The same as an argument of a log call, summed up only when the line is
// written: DiagnosticInfo(area, "execute {}", DiagnosticScript{script}).
struct DiagnosticScript {
    std::string_view script;
};

// The last lines written, at most `capacity` of them, for a window or a
// command that shows the log. Safe to read from any thread while lines are
// written.
class DiagnosticRing : public IDiagnosticSink {
public:
    static constexpr std::size_t kDefaultCapacity = 5000;

    explicit DiagnosticRing(std::size_t capacity = kDefaultCapacity);

    void Write(const DiagnosticLine& line) override;

    // Oldest first.
    std::vector<DiagnosticLine> Lines() const;
    // Every line formatted, each ending in a line feed; first a line saying
    // how many earlier lines were dropped, when some were.
    std::string Text() const;
    // Lines that no longer fit and were dropped, oldest first, since the
    // start or the last Clear.
    std::uint64_t Dropped() const;
    std::size_t Capacity() const { return capacity; }
    void Clear();

private:
    const std::size_t capacity;
    mutable std::mutex lock;
    std::deque<DiagnosticLine> lines;
    std::uint64_t dropped = 0;
};

// Writes each line to standard error as it comes, for the command line.
class StderrDiagnosticSink : public IDiagnosticSink {
public:
    void Write(const DiagnosticLine& line) override;
};

// Sends each line to every sink given, in order: the window's log and the
// ring at once, say.
class DiagnosticFanOut : public IDiagnosticSink {
public:
    explicit DiagnosticFanOut(std::vector<std::shared_ptr<IDiagnosticSink>> sinks);
    void Write(const DiagnosticLine& line) override;

private:
    std::vector<std::shared_ptr<IDiagnosticSink>> sinks;
};

// Installs a sink and switches the log on for as long as it lives, then puts
// back the sink and the switch as they were.
class ScopedDiagnosticSink {
public:
    explicit ScopedDiagnosticSink(std::shared_ptr<IDiagnosticSink> sink);
    ~ScopedDiagnosticSink();
    ScopedDiagnosticSink(const ScopedDiagnosticSink&) = delete;
    ScopedDiagnosticSink& operator=(const ScopedDiagnosticSink&) = delete;

private:
    std::shared_ptr<IDiagnosticSink> previous;
    bool wasOn;
};

// The environment variable that switches the log on at start.
inline constexpr const char* kVerboseVariable = "ORVANTA_VERBOSE";

// True when ORVANTA_VERBOSE asks for the log: "1", "true", "yes" or "on", in
// any case. Every program asks this once, at start.
bool VerboseFromEnvironment();
// The same rule for a value given directly.
bool IsVerboseValue(std::string_view value);

}  // namespace Orvanta

template <>
struct fmt::formatter<Orvanta::DiagnosticScript> : fmt::formatter<std::string_view> {
    template <typename Context>
    auto format(const Orvanta::DiagnosticScript& script, Context& context) const
    {
        return fmt::formatter<std::string_view>::format(Orvanta::DiagnosticScriptSummary(script.script), context);
    }
};
