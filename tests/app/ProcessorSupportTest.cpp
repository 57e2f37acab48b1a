/*
 * Checks the decision whether a processor can run the program, using made-up identification
 * values, so that refusals can be tested on a machine that would be accepted. Sufficient() gives
 * the smallest accepted set, and the tests add to it or take one thing away before asking
 * IsProcessorSupported. Other tests cover the environment variable that forces a refusal, the real
 * probe on the machine running the tests, and the text shown to the user. SetVariable changes the
 * environment of the whole process, so a test that uses it has to clear the variable again.
 */
#include "app/ProcessorCheck.h"
#include "app/ProcessorProbe.h"
#include "app/ProcessorSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace Orvanta {

namespace {

// A processor with exactly the features the program needs.
ProcessorIdentification Sufficient()
{
    // The masks come from the code under test, so this stays the exact minimum when a required
    // feature is added. The highest leaves, 7 and 0x80000001, are the lowest values that are
    // accepted: one less is refused in a test below.
    ProcessorIdentification id;
    id.maxBasicLeaf = 7;
    id.leaf1Ecx = ProcessorFeatureMasks::leaf1Ecx;
    id.leaf7Ebx = ProcessorFeatureMasks::leaf7Ebx;
    id.maxExtendedLeaf = 0x80000001u;
    id.extendedLeaf1Ecx = ProcessorFeatureMasks::extendedLeaf1Ecx;
    id.xcr0 = ProcessorFeatureMasks::xcr0SseAvx;
    return id;
}

TEST(ProcessorSupport, AcceptsExactlyTheRequiredFeaturesAndAnyExtras)
{
    EXPECT_TRUE(IsProcessorSupported(Sufficient()));

    ProcessorIdentification generous = Sufficient();
    generous.maxBasicLeaf = 0x20;
    generous.leaf1Ecx = 0xFFFFFFFFu;
    generous.leaf7Ebx = 0xFFFFFFFFu;
    generous.maxExtendedLeaf = 0x80000023u;
    generous.extendedLeaf1Ecx = 0xFFFFFFFFu;
    // 0xE7 sets bits 0, 1, 2, 5, 6 and 7. The check must look only for the bits it needs, not
    // compare the whole register.
    generous.xcr0 = 0xE7;  // x87, SSE, AVX and AVX-512 state
    EXPECT_TRUE(IsProcessorSupported(generous));
}

// Every single missing feature bit refuses the processor.
TEST(ProcessorSupport, RefusesEachMissingFeatureBit)
{
    struct Register {
        const char* name;
        // A pointer to member lets one loop clear bits in whichever register the row names.
        std::uint32_t ProcessorIdentification::*field;
        std::uint32_t mask;
    };
    const Register registers[] = {
        {"leaf 1 ECX", &ProcessorIdentification::leaf1Ecx, ProcessorFeatureMasks::leaf1Ecx},
        {"leaf 7 EBX", &ProcessorIdentification::leaf7Ebx, ProcessorFeatureMasks::leaf7Ebx},
        {"leaf 0x80000001 ECX", &ProcessorIdentification::extendedLeaf1Ecx, ProcessorFeatureMasks::extendedLeaf1Ecx},
    };
    int bitsChecked = 0;
    for (const Register& reg : registers) {
        for (unsigned bit = 0; bit < 32; ++bit) {
            const std::uint32_t flag = 1u << bit;
            if ((reg.mask & flag) == 0) {
                continue;
            }
            ProcessorIdentification id = Sufficient();
            // Exactly one required bit is cleared and all else stays sufficient, so a refusal can
            // only come from that bit.
            id.*reg.field &= ~flag;
            EXPECT_FALSE(IsProcessorSupported(id)) << reg.name << " bit " << bit;
            ++bitsChecked;
        }
    }
    // SSE3 ... F16C (12), BMI1, AVX2, BMI2 (3), LAHF/SAHF and LZCNT (2).
    EXPECT_EQ(bitsChecked, 17);
}

TEST(ProcessorSupport, RefusesLowLeavesAndUnsavedAvxState)
{
    struct Case {
        const char* what;
        void (*change)(ProcessorIdentification&);
    };
    // Each row changes one value. In XCR0, bit 1 stands for SSE state and bit 2 for AVX state: 0x3
    // lacks bit 2 and 0x5 lacks bit 1. The feature bits stay set, so they alone must not be
    // enough.
    const Case cases[] = {
        {"highest basic leaf 6", [](ProcessorIdentification& id) { id.maxBasicLeaf = 6; }},
        {"highest extended leaf 0x80000000", [](ProcessorIdentification& id) { id.maxExtendedLeaf = 0x80000000u; }},
        {"no extended leaves", [](ProcessorIdentification& id) { id.maxExtendedLeaf = 0; }},
        {"XCR0 without AVX state", [](ProcessorIdentification& id) { id.xcr0 = 0x3; }},
        {"XCR0 without SSE state", [](ProcessorIdentification& id) { id.xcr0 = 0x5; }},
        {"XCR0 not read (no OSXSAVE)", [](ProcessorIdentification& id) { id.xcr0 = 0; }},
    };
    for (const Case& c : cases) {
        ProcessorIdentification id = Sufficient();
        c.change(id);
        EXPECT_FALSE(IsProcessorSupported(id)) << c.what;
    }
}

TEST(ProcessorSupport, OnlyTheSingleCharacterOneForcesFailure)
{
    // What a read into a two-character buffer reports: the length stored, or
    // the size needed (terminator included) for a longer value, or 0.
    struct Case {
        std::size_t reported;
        wchar_t first;
        bool forced;
    };
    const Case cases[] = {
        {1, L'1', true},    // "1"
        {1, L'0', false},   // "0"
        {3, L'1', false},   // "11"
        {5, L't', false},   // "true"
        {0, L'\0', false},  // absent or empty
        {2, L'1', false},   // a length that can't come with a fitting value
    };
    for (const Case& c : cases) {
        // Only the first character is kept, even for longer values. "11" therefore looks like "1"
        // in the buffer, and only the reported length of 3 tells them apart.
        const wchar_t buffer[2] = {c.first, L'\0'};
        EXPECT_EQ(ForceFailRequested(c.reported, buffer), c.forced) << c.reported << " " << int(c.first);
    }
}

void SetVariable(const char* value)
{
#if defined(_WIN32)
    if (value == nullptr) {
        SetEnvironmentVariableW(L"CREATURES_CPUCHECK_FORCE_FAIL", nullptr);
    } else {
        // Widening char by char is correct for the ASCII values used here.
        const std::wstring wide(value, value + std::char_traits<char>::length(value));
        SetEnvironmentVariableW(L"CREATURES_CPUCHECK_FORCE_FAIL", wide.c_str());
    }
#else
    if (value == nullptr) {
        unsetenv("CREATURES_CPUCHECK_FORCE_FAIL");
    } else {
        // The 1 lets setenv replace a value left by the case before.
        setenv("CREATURES_CPUCHECK_FORCE_FAIL", value, 1);
    }
#endif
}

TEST(ProcessorSupport, ReadsTheEnvironmentVariableLikeTheProgramDoes)
{
    struct Case {
        const char* value;
        bool forced;
    };
    // A null value means the variable is removed, which is a different state from the empty
    // string; neither forces a failure.
    const Case cases[] = {{"1", true}, {"0", false}, {"11", false}, {"true", false}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SetVariable(c.value);
        EXPECT_EQ(ReadForceFailVariable(), c.forced) << (c.value != nullptr ? c.value : "(unset)");
    }
    // Leaves the variable unset whatever case came last, so that later tests in this process don't
    // see it.
    SetVariable(nullptr);
}

// The machines that build and test the program run its x86-64-v3 code, so the
// probe must find the features there.
TEST(ProcessorSupport, ProbeFindsTheFeaturesOfThisMachine)
{
#if defined(__x86_64__) || defined(_M_X64)
    const ProcessorIdentification id = ReadProcessorIdentification();
    EXPECT_GE(id.maxBasicLeaf, 7u);
    EXPECT_TRUE(IsProcessorSupported(id));
#else
    GTEST_SKIP() << "not an x86-64 processor";
#endif
}

TEST(ProcessorSupport, MessageNamesTheDownloadPage)
{
    const std::string message = processorMessage;
    // rfind with position 0 only matches at the start, so this compares a prefix.
    EXPECT_EQ(message.rfind("This version of Orvanta needs a processor with AVX2 (most PCs from 2013 onward).\n"
                            "Please download the compatibility version from ",
                            0),
              0u);
    EXPECT_NE(message.find(std::string(ORVANTA_DOWNLOAD_URL) + ".\n\nOpen the download page?"), std::string::npos);
    const std::wstring wide = processorMessageWide;
    // The wide text must equal the narrow one widened char by char, which holds only while the
    // message stays in ASCII.
    EXPECT_EQ(wide, std::wstring(message.begin(), message.end()));
}

}  // namespace

}  // namespace Orvanta
