/*
 * Takes in the program's words as UTF-8 and turns them into file paths or engine bytes, through
 * UTF-16 on Windows and with the bytes unchanged elsewhere.
 */
#include "cli/ArgumentText.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include "platform/WideText.h"
#endif

namespace Orvanta::Cli {

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int, char**)
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        return args;
    }
    for (int i = 1; i < count; ++i) {
        args.push_back(Utf8FromWide(words[i]));
    }
    // The array and its strings are one block, allocated by the system, that the caller has to
    // free with LocalFree.
    LocalFree(words);
    return args;
}

std::filesystem::path PathFromArgument(const std::string& utf8)
{
    // Never throws: a byte that isn't UTF-8 becomes U+FFFD.
    return std::filesystem::path(WideFromUtf8(utf8));
}

std::string EngineBytesFromArgument(const std::string& utf8)
{
    return AnsiFromWide(WideFromUtf8(utf8));
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    // argc can be 0, and then there is no program name to skip: begin and end are both argv.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::filesystem::path PathFromArgument(const std::string& utf8)
{
    return std::filesystem::path(utf8);
}

std::string EngineBytesFromArgument(const std::string& utf8)
{
    return utf8;
}

#endif

}  // namespace Orvanta::Cli
