#pragma once

#include <cstddef>
#include <cstdint>

// The decision of the processor check, as pure functions over the values read
// from the processor and the environment, so it can be tested with a table.
//
// This file and its .cpp are compiled for the x86-64 baseline: they run before
// anything is known about the processor.

namespace Orvanta {

// What the processor reported. A leaf that the processor does not offer, or
// XCR0 when the operating system has not enabled XSAVE (reading it would fault),
// is left at zero by the probe.
struct ProcessorIdentification {
    std::uint32_t maxBasicLeaf = 0;      // CPUID leaf 0, EAX
    std::uint32_t leaf1Ecx = 0;          // CPUID leaf 1, ECX
    std::uint32_t leaf7Ebx = 0;          // CPUID leaf 7 sub-leaf 0, EBX
    std::uint32_t maxExtendedLeaf = 0;   // CPUID leaf 0x80000000, EAX
    std::uint32_t extendedLeaf1Ecx = 0;  // CPUID leaf 0x80000001, ECX
    std::uint64_t xcr0 = 0;              // XGETBV of register 0
};

namespace ProcessorFeatureMasks {
// SSE3, SSSE3, FMA, CMPXCHG16B, SSE4.1, SSE4.2, MOVBE, POPCNT, XSAVE, OSXSAVE, AVX, F16C.
inline constexpr std::uint32_t leaf1Ecx = 0x3CD83201u;
// BMI1, AVX2, BMI2.
inline constexpr std::uint32_t leaf7Ebx = 0x128u;
// LAHF/SAHF in 64-bit mode, LZCNT.
inline constexpr std::uint32_t extendedLeaf1Ecx = 0x21u;
// OSXSAVE alone: XGETBV may be executed.
inline constexpr std::uint32_t osxsave = 1u << 27;
// SSE and AVX state saved by the operating system.
inline constexpr std::uint64_t xcr0SseAvx = 0x6u;
}  // namespace ProcessorFeatureMasks

// True when the processor offers the x86-64-v3 feature level the program is
// built for, with the operating system saving the AVX state.
bool IsProcessorSupported(const ProcessorIdentification& id);

// The environment rule of "CREATURES_CPUCHECK_FORCE_FAIL": the variable is read
// into a buffer of two characters; reportedLength is what the read reported (the
// number of characters stored, or the size needed when the value is longer, or 0
// when it is absent). Only a value of exactly the one character '1' forces the
// check to fail.
bool ForceFailRequested(std::size_t reportedLength, const wchar_t (&buffer)[2]);

}  // namespace Orvanta
