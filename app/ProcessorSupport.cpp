/*
 * Judges values that were read elsewhere: each test can only refuse, and the last one gives the
 * answer.
 */
#include "app/ProcessorSupport.h"

namespace Orvanta {

bool IsProcessorSupported(const ProcessorIdentification& id)
{
    namespace masks = ProcessorFeatureMasks;
    if (id.maxBasicLeaf < 7) {
        return false;
    }
    if ((id.leaf1Ecx & masks::leaf1Ecx) != masks::leaf1Ecx) {
        return false;
    }
    // Compared with the whole mask, as a nonzero result would accept a partial set: 0x108 has two
    // of the three bits in 0x128 and is refused.
    if ((id.leaf7Ebx & masks::leaf7Ebx) != masks::leaf7Ebx) {
        return false;
    }
    if (id.maxExtendedLeaf < 0x80000001u) {
        return false;
    }
    if ((id.extendedLeaf1Ecx & masks::extendedLeaf1Ecx) != masks::extendedLeaf1Ecx) {
        return false;
    }
    return (id.xcr0 & masks::xcr0SseAvx) == masks::xcr0SseAvx;
}

bool ForceFailRequested(std::size_t reportedLength, const wchar_t (&buffer)[2])
{
    return reportedLength == 1 && buffer[0] == L'1';
}

}  // namespace Orvanta
