/*
 * Builds the text of a request and tells from a reply's wording whether the engine reported an
 * error. An error is recognised by its ending: an opener, up to 20 characters of the request, the
 * marker, more of the request, and a closer. IsErrorReply walks the markers backwards,
 * EndsWithExcerpt tries the possible splits around one, and FitsRequest compares each with the
 * request that was sent.
 */
#include "connection/SocketFraming.h"

namespace RoveraviDirezudada::SocketFraming {

namespace {

constexpr std::size_t kExcerptLength = 50;
constexpr std::size_t kExcerptLead = 20;
constexpr std::string_view kFromStart = " [";
constexpr std::string_view kElided = " ... ";
constexpr std::string_view kToEnd = "]";

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `word` must be given in lower case, because only `text` is folded.
bool HoldsIgnoringCase(std::string_view text, std::string_view word)
{
    if (word.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j) {
            same = Lower(text[i + j]) == word[j];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// Whether `lead` + `rest` (the excerpt without its marker) can be the
// engine's excerpt of `request` for the given opener and closer.
bool FitsRequest(std::string_view lead, std::string_view rest, bool fromStart, bool toEnd, std::string_view request)
{
    const std::size_t length = lead.size() + rest.size();
    // A closing bracket means that the excerpt ran out before 50 characters; an elided end
    // requires exactly 50. The lead follows the same pattern with 20.
    if (toEnd ? length >= kExcerptLength : length != kExcerptLength) {
        return false;
    }
    if (fromStart ? lead.size() >= kExcerptLead : lead.size() != kExcerptLead) {
        return false;
    }
    std::string excerpt;
    excerpt.reserve(length);
    excerpt.append(lead);
    excerpt.append(rest);
    if (fromStart) {
        // substr stops at the request's end, so a request shorter than the excerpt simply compares
        // unequal.
        return request.substr(0, excerpt.size()) == excerpt;
    }
    return request.find(excerpt) != std::string_view::npos;
}

// Whether the reply ends with an excerpt whose marker is at `marker`.
bool EndsWithExcerpt(std::string_view reply, std::size_t marker, std::string_view request)
{
    const std::string_view after = reply.substr(marker + kErrorMarker.size());
    for (const std::string_view closer : {kToEnd, kElided}) {
        if (after.size() < closer.size() || after.substr(after.size() - closer.size()) != closer) {
            continue;
        }
        const std::string_view rest = after.substr(0, after.size() - closer.size());
        const bool toEnd = closer == kToEnd;
        // Lead lengths are tried from 0 up, never past the reply's start. For "bad [ab", the
        // marker and "cd]", a lead of 2 finds the opener " [", and a request beginning with "abcd"
        // fits.
        for (std::size_t lead = 0; lead <= kExcerptLead && lead <= marker; ++lead) {
            const std::string_view before = reply.substr(0, marker - lead);
            for (const std::string_view opener : {kFromStart, kElided}) {
                if (before.size() >= opener.size() && before.substr(before.size() - opener.size()) == opener &&
                    FitsRequest(reply.substr(marker - lead, lead), rest, opener == kFromStart, toEnd, request)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> BuildRequest(std::string_view script)
{
    // Matches inside longer words and quoted text too, so "xRSCRy" is refused as well.
    if (HoldsIgnoringCase(script, "rscr")) {
        return std::nullopt;
    }
    std::string request;
    request.reserve(script.size() + kEndOfRequest.size());
    request.append(script);
    request.append(kEndOfRequest);
    return request;
}

bool IsErrorReply(std::string_view reply, std::string_view request)
{
    // The script itself may hold the marker, so each one near enough to the
    // end to begin the excerpt's rest is tried, the last first.
    const std::size_t longestTail = kErrorMarker.size() + kExcerptLength + kElided.size();
    // Stepping on from a marker at 0 must end the loop: 0 - 1 would wrap round and search from the
    // end again.
    for (std::size_t marker = reply.rfind(kErrorMarker); marker != std::string_view::npos;
         marker = marker == 0 ? std::string_view::npos : reply.rfind(kErrorMarker, marker - 1)) {
        if (reply.size() - marker > longestTail) {
            break;
        }
        if (EndsWithExcerpt(reply, marker, request)) {
            return true;
        }
    }
    return false;
}

}  // namespace RoveraviDirezudada::SocketFraming
