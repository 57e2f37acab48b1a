#include "platform/SystemDescription.h"

#include <windows.h>

namespace Orvanta {

namespace {

// A function of ntdll by name, or null. Through void (*)(), which converts to
// any function pointer without a warning.
template <typename Function>
Function NtdllFunction(const char* name)
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) {
        return nullptr;
    }
    using Plain = void (*)();
    return reinterpret_cast<Function>(reinterpret_cast<Plain>(GetProcAddress(ntdll, name)));
}

const char* ArchitectureName(WORD architecture)
{
    switch (architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return "x86-64";
    case PROCESSOR_ARCHITECTURE_INTEL:
        return "x86";
    case PROCESSOR_ARCHITECTURE_ARM64:
        return "ARM64";
    default:
        return "unknown processor";
    }
}

}  // namespace

std::string OperatingSystemDescription()
{
    // GetVersionEx answers what the manifest promises; ntdll tells the truth
    // (under Wine: the version its configuration sets).
    using GetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    std::string text = "Windows";
    if (const auto getVersion = NtdllFunction<GetVersionFunction>("RtlGetVersion")) {
        OSVERSIONINFOW info{};
        info.dwOSVersionInfoSize = sizeof info;
        if (getVersion(&info) == 0) {
            text += " " + std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + " build " +
                    std::to_string(info.dwBuildNumber);
        }
    }
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    return text + " (" + ArchitectureName(system.wProcessorArchitecture) + ")";
}

std::optional<WineDescription> DetectWine()
{
    // Only Wine's ntdll has these; Windows' lacks them.
    using VersionFunction = const char*(CDECL*)();
    using HostFunction = void(CDECL*)(const char**, const char**);
    const auto version = NtdllFunction<VersionFunction>("wine_get_version");
    if (version == nullptr) {
        return std::nullopt;
    }
    WineDescription wine;
    const char* text = version();
    wine.version = text != nullptr ? text : "of unknown version";
    if (const auto host = NtdllFunction<HostFunction>("wine_get_host_version")) {
        const char* system = nullptr;
        const char* release = nullptr;
        host(&system, &release);
        if (system != nullptr) {
            wine.hostSystem = system;
            if (release != nullptr) {
                wine.hostSystem += std::string(" ") + release;
            }
        }
    }
    return wine;
}

}  // namespace Orvanta
