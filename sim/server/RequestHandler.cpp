/*
 * Splits a request into its first line and the script after it, then picks a path by request type.
 * Running goes through the fixed answers and then the engine; installing checks the header and the
 * syntax, then stores the script both in the handler's map and in the engine's world. Failures
 * come back as a Reply with result code 1 and the message as text, so the caller sends both
 * outcomes the same way.
 */
#include "sim/server/RequestHandler.h"

#include "sim/caos/Parser.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Orvanta::Sim {

namespace {

// The request type for messages: printable, and short.
std::string Shown(std::string_view type)
{
    // At most 40 bytes of the type are kept, plus "..." when it was longer, so a huge first line
    // can't flood the error message.
    std::string text;
    for (const char c : type.substr(0, 40)) {
        const auto byte = static_cast<unsigned char>(c);
        text += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    if (type.size() > 40) {
        text += "...";
    }
    return text;
}

}  // namespace

// The rng initialiser reads the settings member, not the moved-from parameter, so settings must
// stay declared before rng. The XOR gives this generator a different seed from the one main hands
// to the engine.
RequestHandler::RequestHandler(Engine& servedEngine, HandlerSettings handlerSettings)
    : engine(servedEngine), settings(std::move(handlerSettings)), rng(settings.seed ^ 0x5bd1e995ULL)
{}

Reply RequestHandler::Handle(std::string_view request, std::size_t maxReplyBytes)
{
    Reply reply;
    // Garbage mode comes before any parsing: the request is ignored, nothing runs, and the result
    // code stays 0.
    if (settings.garbageReplies) {
        const auto length = static_cast<std::size_t>(rng.Between(1, 64));
        for (std::size_t i = 0; i < length; ++i) {
            reply.text += static_cast<char>(rng.Between(0, 255));
        }
        return reply;
    }
    const std::size_t newline = request.find('\n');
    std::string_view firstLine = request.substr(0, newline);
    // A client may end the line with "\r\n"; without this, strict mode would refuse "execute\r".
    // Carriage returns inside the script are left alone.
    if (!firstLine.empty() && firstLine.back() == '\r') {
        firstLine.remove_suffix(1);
    }
    // Without a line feed the script is empty. The test is needed because npos + 1 wraps to 0 and
    // would pass the whole request off as the script.
    const std::string_view script =
        newline == std::string_view::npos ? std::string_view() : request.substr(newline + 1);
    if (settings.strictRequests) {
        // The match is exact, so "execute " with a trailing blank is refused here but served in
        // the lenient mode below.
        if (firstLine != "execute") {
            reply.resultCode = 1;
            reply.text = "Unknown request type '" + Shown(firstLine) + "': only 'execute' requests are served";
            return reply;
        }
        return RunCaos(script, maxReplyBytes);
    }
    // Both searches yield npos when nothing is found, and min turns that into the line's length so
    // that substr stays in range. For "  scrp 2 21 10 1000" the type spans 2 to 6 and the rest, "
    // 2 21 10 1000", becomes the header; a blank line gives an empty type.
    const std::size_t typeStart = std::min(firstLine.find_first_not_of(" \t"), firstLine.size());
    const std::size_t typeEnd = std::min(firstLine.find_first_of(" \t", typeStart), firstLine.size());
    const std::string_view type = firstLine.substr(typeStart, typeEnd - typeStart);
    if (type == "execute" || type == "iscr") {
        return RunCaos(script, maxReplyBytes);
    }
    if (type == "scrp") {
        return InstallScript(firstLine.substr(typeEnd), script);
    }
    return reply;
}

Reply RequestHandler::RunCaos(std::string_view script, std::size_t maxReplyBytes)
{
    Reply reply;
    // The comparison covers the whole script byte for byte, so an extra line feed at the end
    // misses. The first matching entry wins and the engine is not touched.
    for (const auto& [expected, answer] : settings.answers) {
        if (script == expected) {
            reply.text = answer;
            return reply;
        }
    }
    RunResult run = engine.Execute(script, maxReplyBytes);
    if (run.ok) {
        reply.text = std::move(run.output);
    } else {
        // On failure the error text replaces whatever output the run produced.
        reply.resultCode = 1;
        reply.text = std::move(run.error);
    }
    return reply;
}

// The scriptorium that SORQ and SORC read keeps scripts whose numbers fit
// the engine's integers.
void RequestHandler::InstallInScriptorium(const std::string& key, std::string_view script)
{
    std::array<std::int32_t, 4> numbers{};
    const char* at = key.data();
    const char* end = key.data() + key.size();
    for (std::int32_t& number : numbers) {
        while (at < end && *at == ' ')
            ++at;
        const auto [next, ec] = std::from_chars(at, end, number);
        // A word such as "99999999999" passes the header check but overflows 32 bits. The script
        // then stays in the installed map without reaching the world.
        if (ec != std::errc())
            return;
        at = next;
    }
    engine.GetWorld().InstallScript({numbers[0], numbers[1], numbers[2]}, numbers[3], std::string(script));
}

// "scrp F G S E": the four numbers name the event script; the script is
// checked as the engine compiles it, and kept, not run.
Reply RequestHandler::InstallScript(std::string_view header, std::string_view script)
{
    Reply reply;
    std::string key;
    int numbers = 0;
    std::size_t pos = 0;
    while (pos < header.size()) {
        const std::size_t start = header.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(header.find_first_of(" \t", start), header.size());
        const std::string_view word = header.substr(start, end - start);
        // Eleven characters is the length of "-2147483648", the longest 32-bit value.
        const bool number = word.find_first_not_of("-0123456789") == std::string_view::npos && word.size() <= 11;
        if (!number || ++numbers > 4) {
            // Five marks the header as bad for the test after the loop. Without it, "2 21 10 1000
            // x" would stop with a count of 4 and be accepted.
            numbers = 5;
            break;
        }
        // Words are rejoined with single blanks, so headers that differ just in spacing share one
        // key.
        key += key.empty() ? "" : " ";
        key += word;
        pos = end;
    }
    if (numbers != 4) {
        reply.resultCode = 1;
        reply.text = "Script header needs family, genus, species and event: 'scrp" + Shown(header) + "'";
        return reply;
    }
    // Parsing comes before storing, so a script with an error leaves an earlier one under the same
    // key in place.
    ParseResult parsed = ParseScript(script);
    if (!parsed.ok) {
        reply.resultCode = 1;
        reply.text = std::move(parsed.error);
        return reply;
    }
    installed[key] = std::string(script);
    InstallInScriptorium(key, script);
    return reply;
}

}  // namespace Orvanta::Sim
