/*
 * Collects the CPUID leaves and XCR0 into one ProcessorIdentification, and reads the environment
 * variable that can force the check to fail. The decisions are left to IsProcessorSupported and
 * ForceFailRequested. The reads are ordered so that an earlier value shows whether a later one may
 * be read at all.
 */
#include "app/ProcessorProbe.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdlib>
#include <cstring>
#endif

#if defined(_MSC_VER)
#include <immintrin.h>
#include <intrin.h>
#elif defined(__x86_64__)
#include <cpuid.h>
#endif

namespace Orvanta {

namespace {

struct CpuidRegisters {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

CpuidRegisters Cpuid(std::uint32_t leaf, std::uint32_t subLeaf)
{
    CpuidRegisters regs;
#if defined(_MSC_VER)
    int values[4] = {};
    __cpuidex(values, static_cast<int>(leaf), static_cast<int>(subLeaf));
    regs.eax = static_cast<std::uint32_t>(values[0]);
    regs.ebx = static_cast<std::uint32_t>(values[1]);
    regs.ecx = static_cast<std::uint32_t>(values[2]);
    regs.edx = static_cast<std::uint32_t>(values[3]);
#elif defined(__x86_64__)
    unsigned int a = 0;
    unsigned int b = 0;
    unsigned int c = 0;
    unsigned int d = 0;
    __cpuid_count(leaf, subLeaf, a, b, c, d);
    regs.eax = a;
    regs.ebx = b;
    regs.ecx = c;
    regs.edx = d;
#else
    (void)leaf;
    (void)subLeaf;
#endif
    return regs;
}

// The caller must have seen the OSXSAVE bit first, because XGETBV faults without it.
std::uint64_t ReadXcr0()
{
#if defined(_MSC_VER)
    return _xgetbv(0);
#elif defined(__x86_64__)
    // Written as an instruction so the file needs no XSAVE code generation.
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0u));
    // XGETBV returns the register in two halves, EDX the upper and EAX the lower: high 0 and low 7
    // give 7.
    return (static_cast<std::uint64_t>(high) << 32) | low;
#else
    return 0;
#endif
}

}  // namespace

ProcessorIdentification ReadProcessorIdentification()
{
    ProcessorIdentification id;
    id.maxBasicLeaf = Cpuid(0, 0).eax;
    // Intel processors answer a basic leaf above their maximum with another leaf's data, whose
    // bits could pass for features, so the field is left at zero instead.
    if (id.maxBasicLeaf >= 1) {
        id.leaf1Ecx = Cpuid(1, 0).ecx;
    }
    if (id.maxBasicLeaf >= 7) {
        id.leaf7Ebx = Cpuid(7, 0).ebx;
    }
    // Extended leaves have a maximum of their own, counted from 0x80000000, so maxBasicLeaf says
    // nothing about them.
    id.maxExtendedLeaf = Cpuid(0x80000000u, 0).eax;
    if (id.maxExtendedLeaf >= 0x80000001u) {
        id.extendedLeaf1Ecx = Cpuid(0x80000001u, 0).ecx;
    }
    // XGETBV is an invalid instruction until the operating system enables XSAVE.
    if ((id.leaf1Ecx & ProcessorFeatureMasks::osxsave) != 0) {
        id.xcr0 = ReadXcr0();
    }
    return id;
}

bool ReadForceFailVariable()
{
    // Room for one character and its terminator, enough to tell "1" from anything else.
    wchar_t buffer[2] = {0, 0};
#if defined(_WIN32)
    const DWORD reported = GetEnvironmentVariableW(L"CREATURES_CPUCHECK_FORCE_FAIL", buffer, 2);
    return ForceFailRequested(reported, buffer);
#else
    // The same reading as the Win32 call: a value that fits is stored and its
    // length reported; a longer one reports the size it would need.
    const char* value = std::getenv("CREATURES_CPUCHECK_FORCE_FAIL");
    if (value == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(value);
    std::size_t reported = 0;
    if (length == 1) {
        // Going through unsigned char keeps a byte above 0x7F from being sign-extended.
        buffer[0] = static_cast<wchar_t>(static_cast<unsigned char>(value[0]));
        reported = 1;
    } else if (length > 1) {
        // The size needed includes the terminator: "10" reports 3, while "1" reports 1 and an
        // empty value 0.
        reported = length + 1;
    }
    return ForceFailRequested(reported, buffer);
#endif
}

}  // namespace Orvanta
