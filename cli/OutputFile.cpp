/*
 * Writes a command's output file and words its failures. Prepare settles the destination and
 * either opens a stream or checks that the file can be replaced; Commit then writes by the same
 * route. Commit needs a Prepare that returned true, since the destination and the open stream come
 * from there. OutputIsAnInput is a separate check that compares names by the file they lead to.
 */
#include "cli/OutputFile.h"

#include "cli/ArgumentText.h"
#include "platform/FileIdentity.h"
#include "platform/FilePath.h"
#include "platform/ReplaceFile.h"

#include <cctype>
#include <exception>

namespace Orvanta::Cli {

namespace {

// The platform's sentence ("The disk is full.") as the end of ours.
std::string ReasonClause(std::string reason)
{
    // The full stop goes because Failure adds its own: "The disk is full." becomes "the disk is
    // full".
    if (!reason.empty() && reason.back() == '.') {
        reason.pop_back();
    }
    // A sentence that starts with "Windows" keeps its capital, being a name. The cast matters
    // because tolower is undefined for negative char values.
    if (reason.size() > 1 && reason.rfind("Windows", 0) != 0) {
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

// The UTF-8 path the platform layer takes, for a name from the command line.
std::string PlatformPath(const std::string& argument)
{
    try {
        return Utf8FromPath(PathFromArgument(argument));
    } catch (const std::exception&) {
        return argument;
    }
}

}  // namespace

std::string OutputFile::Failure(const std::string& reason) const
{
    return "Couldn't write \"" + shown + "\": " + ReasonClause(reason) + ".";
}

bool OutputFile::Prepare(const std::filesystem::path& target, const std::string& shownName, std::string& error)
{
    // Set before anything can fail, because Failure puts it in the message.
    shown = shownName;
    try {
        destination = Utf8FromPath(target);
    } catch (const std::exception&) {
        error = Failure("The name can't be used as a file name.");
        return false;
    }
    if (IsStreamTarget(destination)) {
        // The stream stays open until Commit, which recognises this route by it.
        const FileResult opened = stream.Open(destination);
        if (!opened.ok) {
            error = Failure(opened.reason);
        }
        return opened.ok;
    }
    const FileResult checked = CheckReplaceable(destination);
    if (!checked.ok) {
        error = Failure(checked.reason);
    }
    return checked.ok;
}

bool OutputFile::Commit(const std::string& text, std::string& error)
{
    // On success error is left as it was, so callers must go by the return value.
    const FileResult written = stream.IsOpen() ? stream.Write(text) : ReplaceFileContents(destination, text);
    if (!written.ok) {
        error = Failure(written.reason);
    }
    return written.ok;
}

std::string OutputIsAnInput(const std::string& output, const std::vector<std::string>& inputs)
{
    const std::string outputPath = PlatformPath(output);
    for (const std::string& input : inputs) {
        // Both names are converted alike before the comparison, while the message keeps them as
        // they were given.
        if (IsSameFile(outputPath, PlatformPath(input))) {
            return "Couldn't write \"" + output + "\": it is the input \"" + input + "\".";
        }
    }
    return {};
}

void RemovePendingOutputFilesOnSignal() noexcept
{
    RemovePendingReplacements();
}

}  // namespace Orvanta::Cli
