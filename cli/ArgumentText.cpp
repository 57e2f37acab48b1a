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
#endif

namespace Orvanta::Cli {

#ifdef _WIN32
namespace {

std::wstring Widen(const std::string& text, UINT codePage)
{
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), wideLength);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage)
{
    if (wide.empty()) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    const int narrowLength = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (narrowLength <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), length, narrow.data(), narrowLength, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**)
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        return args;
    }
    for (int i = 1; i < count; ++i) {
        args.push_back(Narrow(words[i], CP_UTF8));
    }
    LocalFree(words);
    return args;
}

std::filesystem::path PathFromArgument(const std::string& utf8)
{
    return std::filesystem::path(Widen(utf8, CP_UTF8));
}

std::string EngineBytesFromArgument(const std::string& utf8)
{
    return Narrow(Widen(utf8, CP_UTF8), CP_ACP);
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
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
