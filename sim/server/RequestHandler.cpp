#include "sim/server/RequestHandler.h"

#include <algorithm>

namespace OrvantaSim {

namespace {

// The request type for messages: printable, and short.
std::string Shown(std::string_view type)
{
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

RequestHandler::RequestHandler(Engine& engine, HandlerSettings settings)
    : engine_(engine), settings_(std::move(settings)), rng_(settings_.seed ^ 0x5bd1e995ULL)
{}

Reply RequestHandler::Handle(std::string_view request, std::size_t maxReplyBytes)
{
    Reply reply;
    if (settings_.garbageReplies) {
        const auto length = static_cast<std::size_t>(rng_.Between(1, 64));
        for (std::size_t i = 0; i < length; ++i) {
            reply.text += static_cast<char>(rng_.Between(0, 255));
        }
        return reply;
    }
    const std::size_t newline = request.find('\n');
    std::string_view type = request.substr(0, newline);
    if (!type.empty() && type.back() == '\r') {
        type.remove_suffix(1);
    }
    if (type != "execute") {
        reply.resultCode = 1;
        reply.text = "Unknown request type '" + Shown(type) + "': only 'execute' requests are served";
        return reply;
    }
    const std::string_view script =
        newline == std::string_view::npos ? std::string_view() : request.substr(newline + 1);
    for (const auto& [expected, answer] : settings_.answers) {
        if (script == expected) {
            reply.text = answer;
            return reply;
        }
    }
    RunResult run = engine_.Execute(script, maxReplyBytes);
    if (run.ok) {
        reply.text = std::move(run.output);
    } else {
        reply.resultCode = 1;
        reply.text = std::move(run.error);
    }
    return reply;
}

}  // namespace OrvantaSim
