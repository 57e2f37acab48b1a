/*
 * Keeps the command line's words as raw bytes and later picks the file name to open, or a message
 * saying why it can't be. KeepRawCommandLine has to run before RawCommandLine is read, which
 * otherwise returns an empty list. ResolveCommandLineFile works only on its arguments, and the
 * first word that settles the matter ends its search.
 */
#include "app/CommandLineFile.h"

#include "common/Utf8.h"

#include <string_view>

namespace Orvanta {

namespace {

std::vector<std::string>& Words()
{
    static std::vector<std::string> words;
    return words;
}

// The name as far as it is UTF-8, each byte that isn't shown as U+FFFD.
std::string ShownName(std::string_view bytes)
{
    std::string shown;
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(bytes, codePoint);
        // Length 0 means no valid sequence starts here. Dropping a single byte lets decoding
        // resume at the next one, so the bytes 61 E9 62 show as a, U+FFFD, b.
        if (length == 0) {
            AppendUtf8(shown, 0xFFFD);
            bytes.remove_prefix(1);
        } else {
            shown.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return shown;
}

}  // namespace

void KeepRawCommandLine(int argc, const char* const* argv)
{
    Words().clear();
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        Words().emplace_back(argv[i]);
    }
}

const std::vector<std::string>& RawCommandLine()
{
    return Words();
}

std::optional<CommandLineFileName> ResolveCommandLineFile(const std::vector<std::string>& words,
                                                          const std::optional<std::string>& toolkitFile,
                                                          const ToolkitReading& toolkitReading)
{
    for (const std::string& word : words) {
        if (word.empty() || word.front() == '-') {
            continue;
        }
        const std::optional<std::string> read = toolkitReading(word);
        if (toolkitFile) {
            // Equal readings tie the toolkit's file name back to the raw word it came from.
            if (read == toolkitFile) {
                return CommandLineFileName{IsWellFormedUtf8(word) ? word : *toolkitFile, {}};
            }
            continue;
        }
        // The toolkit could read this word yet reported no file, so only a dropped word can be the
        // missing name.
        if (read) {
            continue;
        }
        if (IsWellFormedUtf8(word)) {
            return CommandLineFileName{word, {}};
        }
        return CommandLineFileName{{},
                                   "Couldn't open \"" + ShownName(word) +
                                       "\" from the command line.\n\nThe file's name isn't UTF-8 text, which is "
                                       "how Orvanta names files on this system. Rename the file and open it again."};
    }
    // No word read back as the toolkit's file, as on Windows, where wWinMain keeps no words.
    if (toolkitFile) {
        return CommandLineFileName{*toolkitFile, {}};
    }
    return std::nullopt;
}

}  // namespace Orvanta
