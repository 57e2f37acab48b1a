/*
 * Wraps names in direction isolates, and counts or removes such control characters in finished
 * text. The composing functions build on AppendIsolated, which writes the opening and closing
 * marks as a pair. The two scanning functions work on raw UTF-8 bytes without decoding, which is
 * enough because each control they look for is three bytes starting with E2.
 */
#include "views/logic/TextDirection.h"

namespace Orvanta {

void AppendIsolated(std::string& out, std::string_view text)
{
    out.reserve(out.size() + text.size() + kFirstStrongIsolate.size() + kPopDirectionalIsolate.size());
    out += kFirstStrongIsolate;
    out += text;
    out += kPopDirectionalIsolate;
}

std::string Isolated(std::string_view text)
{
    std::string out;
    AppendIsolated(out, text);
    return out;
}

std::string PrefixAndIsolatedName(std::string_view prefix, std::string_view name)
{
    if (name.empty()) {
        return std::string(prefix);
    }
    std::string out;
    // The 2 is for the blanks and the 6 for the two isolate marks of three bytes each.
    out.reserve(kLeftToRightMark.size() + prefix.size() + 2 + name.size() + 6);
    out += kLeftToRightMark;
    out += prefix;
    out += "  ";
    AppendIsolated(out, name);
    return out;
}

int OpenIsolates(std::string_view text)
{
    // U+2066..U+2069 are E2 81 A6..A9 in UTF-8.
    int open = 0;
    // Testing i + 2 against the size keeps all three bytes in range; text shorter than three bytes
    // gives 0.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != '\xE2' || text[i + 1] != '\x81') {
            continue;
        }
        const auto last = static_cast<unsigned char>(text[i + 2]);
        if (last >= 0xA6 && last <= 0xA8) {
            ++open;
        } else if (last == 0xA9 && open > 0) {
            // A closing mark with nothing open is ignored, so it can't cancel an isolate opened
            // later.
            --open;
        }
    }
    return open;
}

std::string WithoutDirectionControls(std::string_view text)
{
    // All of them are three bytes in UTF-8: E2 80 8E/8F, E2 80 AA..AE and
    // E2 81 A6..A9.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\xE2' && i + 2 < text.size()) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            const auto third = static_cast<unsigned char>(text[i + 2]);
            const bool mark = second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE));
            const bool isolate = second == 0x81 && third >= 0xA6 && third <= 0xA9;
            if (mark || isolate) {
                // Two bytes are skipped here and the third by the loop's own step.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace Orvanta
