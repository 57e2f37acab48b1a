#pragma once

// A file named on the command line that the toolkit couldn't take. The
// toolkit turns each word into its own text through the system's encoding and
// drops a word that isn't text in it (a Latin-1 name in a UTF-8 system) with
// no more than a line on standard error, or reads it wrongly (a UTF-8 name in
// the C locale). The program keeps the words as the system gave them and
// either opens the file they name or says why it can't. No toolkit.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta {

// The words of the command line after the program's name, as bytes; main
// keeps them before the toolkit starts.
void KeepRawCommandLine(int argc, const char* const* argv);
const std::vector<std::string>& RawCommandLine();

struct CommandLineFileName {
    std::string openAsUtf8;  // the name to open; empty when it can't be named
    std::string message;     // then why not, for a message box
};

// The toolkit's reading of a word, as UTF-8; nothing when it drops the word.
using ToolkitReading = std::function<std::optional<std::string>(const std::string& word)>;

// The file the command line names, from the words as the system gave them
// and the toolkit's reading of them (toolkitFile: the file name it found).
// A name that is UTF-8 is opened as it is, also where the toolkit read its
// bytes in another encoding; a name the toolkit dropped that isn't UTF-8 gets
// a message. Nothing when no file is named.
std::optional<CommandLineFileName> ResolveCommandLineFile(const std::vector<std::string>& words,
                                                          const std::optional<std::string>& toolkitFile,
                                                          const ToolkitReading& toolkitReading);

}  // namespace Orvanta
