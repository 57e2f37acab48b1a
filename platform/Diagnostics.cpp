/*
 * Carries diagnostic lines from any thread to one installed sink. WriteDiagnostic escapes the
 * message, then takes the log's lock, checks that logging is on, stamps the time and hands the
 * line to the sink while still holding the lock. The sink and the on switch share that lock, and
 * each change to them also refreshes an atomic flag. The sinks here keep the latest lines in
 * memory, write them to stderr or pass them on to several others.
 */
#include "platform/Diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Orvanta {

namespace {

const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

constexpr std::size_t kScriptSummaryLength = 80;

// The lock guards both fields. Whoever changes one must call Publish before releasing it, or the
// flag no longer matches.
struct Log {
    std::mutex lock;
    std::shared_ptr<IDiagnosticSink> sink;
    bool enabled = false;

    // Relaxed order is enough because the flag guards no data: WriteDiagnostic looks at the sink
    // and the switch again under the lock.
    void Publish() { Detail::diagnosticsOn.store(enabled && sink != nullptr, std::memory_order_relaxed); }
};

Log& TheLog()
{
    // Built on first use, so code that runs during static initialisation finds it ready.
    static Log log;
    return log;
}

// A sink that logs would wait for the lock it holds; its lines are dropped.
thread_local bool writing = false;

// The length of the UTF-8 sequence at text[at], or 0 when none starts there
// (a stray byte, an overlong form, a surrogate, a value past U+10FFFF, a cut
// sequence).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // Bounds for the second byte only; later bytes always span 80 to BF. Lead E0 needs at least
    // A0, since E0 80 80 would be an overlong form, and ED stops at 9F, before the surrogates.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must come first: it keeps the reads of the following bytes inside the text.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// One line of UTF-8: control characters and bytes that aren't UTF-8 become
// escapes; at most kMaxDiagnosticMessage bytes, cut between characters.
std::string Escaped(std::string_view text)
{
    std::string line;
    line.reserve(std::min(text.size(), kMaxDiagnosticMessage));
    std::size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        std::string_view piece;
        // Room for a backslash, an x, two hex digits and the terminator. piece may point in here,
        // so it has to be appended within the same round.
        char escape[5] = {};
        std::size_t used = 1;
        if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            piece = escape;
        } else if (c < 0x80) {
            piece = text.substr(at, 1);
        } else if (const std::size_t length = Utf8SequenceLength(text, at); length != 0) {
            piece = text.substr(at, length);
            used = length;
        } else {
            // Only this one byte is used up, and reading resumes at the next: C3 followed by an
            // opening bracket gives an escape for C3, then the bracket itself.
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            piece = escape;
        }
        // The dots are added after the limit is reached, so a cut line can run three bytes past
        // it.
        if (line.size() + piece.size() > kMaxDiagnosticMessage) {
            line += "...";
            break;
        }
        line += piece;
        at += used;
    }
    return line;
}

}  // namespace

std::string_view DiagnosticLevelName(DiagnosticLevel level)
{
    switch (level) {
    case DiagnosticLevel::Info:
        return "info";
    case DiagnosticLevel::Warning:
        return "warning";
    case DiagnosticLevel::Error:
        return "error";
    }
    return "info";
}

std::string_view DiagnosticAreaName(DiagnosticArea area)
{
    switch (area) {
    case DiagnosticArea::Program:
        return "program";
    case DiagnosticArea::Connection:
        return "connection";
    case DiagnosticArea::System:
        return "system";
    case DiagnosticArea::Files:
        return "files";
    }
    return "program";
}

std::string FormatDiagnosticLine(const DiagnosticLine& line)
{
    // 12345 ms prints as 12.345, with the seconds padded to six places so that lines align.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(line.time).count();
    return fmt::format("{:6}.{:03} {} {}: {}", ms / 1000, ms % 1000, DiagnosticAreaName(line.area),
                       DiagnosticLevelName(line.level), line.message);
}

void InstallDiagnosticSink(std::shared_ptr<IDiagnosticSink> sink)
{
    Log& log = TheLog();
    {
        // A replaced sink whose destructor logs would wait for this lock on the thread that holds
        // it. After the swap the parameter owns the old sink and outlives this block.
        const std::lock_guard<std::mutex> held(log.lock);
        std::swap(log.sink, sink);
        log.Publish();
    }
    // The sink replaced, if any, goes away here, outside the lock.
}

std::shared_ptr<IDiagnosticSink> InstalledDiagnosticSink()
{
    Log& log = TheLog();
    const std::lock_guard<std::mutex> held(log.lock);
    // The copy shares ownership, so the sink stays alive for the caller even if it is replaced
    // meanwhile.
    return log.sink;
}

void EnableDiagnostics(bool on)
{
    Log& log = TheLog();
    const std::lock_guard<std::mutex> held(log.lock);
    // May come before a sink is installed; the flag then stays off until InstallDiagnosticSink
    // publishes again.
    log.enabled = on;
    log.Publish();
}

namespace Detail {

void WriteDiagnostic(DiagnosticLevel level, DiagnosticArea area, std::string message)
{
    // Must precede the lock, which this thread already holds when its sink logs. Other threads
    // have their own flag and wait instead.
    if (writing) {
        return;
    }
    DiagnosticLine line;
    line.level = level;
    line.area = area;
    line.message = Escaped(message);

    Log& log = TheLog();
    const std::lock_guard<std::mutex> held(log.lock);
    if (!log.enabled || log.sink == nullptr) {
        return;
    }
    // Taken under the lock, so that the times of the lines go up as they come.
    line.time = std::chrono::duration_cast<DiagnosticTime>(std::chrono::steady_clock::now() - programStart);
    writing = true;
    // Writing under the lock hands over one line at a time, and a sink just replaced gets no
    // further lines from here.
    log.sink->Write(line);
    writing = false;
}

}  // namespace Detail

std::string DiagnosticOneLine(std::string_view text)
{
    return Escaped(text);
}

// Quotes the first line, with dots if anything was left out, and gives the size of the whole
// script: the two lines outv 1 and outs give "outv 1..." (11 bytes).
std::string DiagnosticScriptSummary(std::string_view script)
{
    const std::size_t lineEnd = script.find('\n');
    std::string_view first = script.substr(0, lineEnd);
    const bool more = lineEnd != std::string_view::npos || first.size() > kScriptSummaryLength;
    if (first.size() > kScriptSummaryLength) {
        // Not within a UTF-8 sequence.
        std::size_t cut = kScriptSummaryLength;
        // Steps back over continuation bytes: if a two-byte character starts at byte 79, first[80]
        // is its second half and the cut moves to 79.
        while (cut > 0 && (static_cast<unsigned char>(first[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        first = first.substr(0, cut);
    }
    std::string quoted;
    for (const char c : first) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return fmt::format("\"{}{}\" ({} bytes)", quoted, more ? "..." : "", script.size());
}

// At least one line, since with a capacity of 0 the first Write would pop from an empty container.
DiagnosticRing::DiagnosticRing(std::size_t ringCapacity) : capacity(std::max<std::size_t>(ringCapacity, 1)) {}

void DiagnosticRing::Write(const DiagnosticLine& line)
{
    // The ring has its own lock because readers come without holding the log's.
    const std::lock_guard<std::mutex> held(lock);
    if (lines.size() == capacity) {
        lines.pop_front();
        ++dropped;
    }
    lines.push_back(line);
}

std::vector<DiagnosticLine> DiagnosticRing::Lines() const
{
    const std::lock_guard<std::mutex> held(lock);
    return {lines.begin(), lines.end()};
}

std::string DiagnosticRing::Text() const
{
    // One lock for the whole text keeps the dropped count in step with the lines below it.
    const std::lock_guard<std::mutex> held(lock);
    std::string text;
    if (dropped != 0) {
        text += fmt::format("({} earlier lines dropped)\n", dropped);
    }
    for (const DiagnosticLine& line : lines) {
        text += FormatDiagnosticLine(line);
        text += '\n';
    }
    return text;
}

std::uint64_t DiagnosticRing::Dropped() const
{
    const std::lock_guard<std::mutex> held(lock);
    return dropped;
}

void DiagnosticRing::Clear()
{
    const std::lock_guard<std::mutex> held(lock);
    lines.clear();
    dropped = 0;
}

void StderrDiagnosticSink::Write(const DiagnosticLine& line)
{
    // One write per line, so lines of other programs on the same stream
    // don't split it.
    const std::string text = FormatDiagnosticLine(line) + '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

DiagnosticFanOut::DiagnosticFanOut(std::vector<std::shared_ptr<IDiagnosticSink>> targets) : sinks(std::move(targets)) {}

void DiagnosticFanOut::Write(const DiagnosticLine& line)
{
    for (const std::shared_ptr<IDiagnosticSink>& sink : sinks) {
        if (sink != nullptr) {
            sink->Write(line);
        }
    }
}

// Turns logging on for its lifetime whatever the state before. Nested ones must end in reverse
// order, as each puts back the sink and switch it found.
ScopedDiagnosticSink::ScopedDiagnosticSink(std::shared_ptr<IDiagnosticSink> sink)
{
    Log& log = TheLog();
    const std::lock_guard<std::mutex> held(log.lock);
    previous = std::exchange(log.sink, std::move(sink));
    wasOn = std::exchange(log.enabled, true);
    log.Publish();
}

ScopedDiagnosticSink::~ScopedDiagnosticSink()
{
    // Declared before the lock guard and so destroyed after it: the sink is released once the lock
    // is free.
    std::shared_ptr<IDiagnosticSink> mine;
    Log& log = TheLog();
    const std::lock_guard<std::mutex> held(log.lock);
    mine = std::exchange(log.sink, std::move(previous));
    log.enabled = wasOn;
    log.Publish();
}

// Ignores case for ASCII letters only, whatever the locale. Nothing is trimmed, so "on" with a
// space in front is false, as is an empty value.
bool IsVerboseValue(std::string_view value)
{
    std::string lower;
    for (const char c : value) {
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower == "1" || lower == "true" || lower == "yes" || lower == "on";
}

bool VerboseFromEnvironment()
{
    const char* value = std::getenv(kVerboseVariable);
    return value != nullptr && IsVerboseValue(value);
}

}  // namespace Orvanta
