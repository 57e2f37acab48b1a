#pragma once

// What the program runs on, for the block above a copied diagnostic log.

#include <optional>
#include <string>

namespace Orvanta {

// The system and the processor: "Linux 6.1.0-13-amd64 (x86_64)",
// "Windows 10.0 build 19045 (x86-64)".
std::string OperatingSystemDescription();

struct WineDescription {
    std::string version;     // "9.0"
    std::string hostSystem;  // "Linux 6.1.0-13-amd64"; empty when Wine doesn't say
};

// The Wine that runs this Windows program, found at run time through the
// functions Wine's ntdll exports; nothing on Windows itself and on every
// other system.
std::optional<WineDescription> DetectWine();

// "Wine 9.0 on Linux 6.1.0-13-amd64", or "not under Wine".
std::string WineSummary();

}  // namespace Orvanta
