/*
 * Records requests as escaped text lines and can turn such a line back into the original bytes.
 * Escaping removes raw line feeds from the request, so a line feed in the file marks the end of a
 * record and nothing else. RequestLog owns the file handle from Open until its destructor, and
 * appending without an open file is a no-op.
 */
#include "sim/server/RequestLog.h"

namespace Orvanta::Sim {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Returns -1 for a character that isn't a hex digit, which UnescapeRequest uses as its validity
// test. Lower case is accepted although EscapeRequest writes upper case.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EscapeRequest(std::string_view request)
{
    std::string line;
    line.reserve(request.size() + 16);
    for (const char c : request) {
        // Plain char may be signed; without the conversion, bytes from 0x80 up would give negative
        // indexes into kHex. Byte 0xE9 splits into 14 and 9 and is written as "\xE9".
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            if (byte < 0x20 || byte >= 0x7f) {
                line += "\\x";
                line += kHex[byte >> 4];
                line += kHex[byte & 0x0f];
            } else {
                line += c;
            }
            break;
        }
    }
    return line;
}

std::string UnescapeRequest(std::string_view line)
{
    std::string request;
    request.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash that ends the line has nothing to escape and is copied as it is.
        if (line[i] != '\\' || i + 1 >= line.size()) {
            request += line[i];
            continue;
        }
        const char e = line[i + 1];
        if (e == '\\' || e == 'n' || e == 'r' || e == 't') {
            request += e == '\\' ? '\\' : e == 'n' ? '\n' : e == 'r' ? '\r' : '\t';
            ++i;
        } else if (e == 'x' && i + 3 < line.size() && HexValue(line[i + 2]) >= 0 && HexValue(line[i + 3]) >= 0) {
            // For "\x41" this gives 4 * 16 + 1 = 65, the letter A. Adding 3 here and 1 in the loop
            // header steps over all four characters.
            request += static_cast<char>(HexValue(line[i + 2]) * 16 + HexValue(line[i + 3]));
            i += 3;
        } else {
            // Just the backslash is copied; the character after it is handled by the next pass, so
            // "\q" stays "\q".
            request += line[i];
        }
    }
    return request;
}

RequestLog::~RequestLog()
{
    if (file != nullptr) {
        std::fclose(file);
    }
}

bool RequestLog::Open(const std::string& path, std::string& error)
{
    // Append mode keeps earlier records, and binary mode stops Windows from turning the line feed
    // into two bytes.
    file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        error = "cannot open the log file '" + path + "' for appending";
        return false;
    }
    return true;
}

void RequestLog::Append(std::string_view request)
{
    if (file == nullptr) {
        return;
    }
    std::string line = EscapeRequest(request);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file);
    // The flush also saves the record when Server::ServeOne ends the process with _Exit, which
    // need not flush open files.
    std::fflush(file);
}

}  // namespace Orvanta::Sim
