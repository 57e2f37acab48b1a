#include "platform/FileIdentity.h"

namespace Orvanta {

bool IsSameFile(const std::string& firstUtf8, const std::string& secondUtf8)
{
    const std::optional<FileIdentity> first = IdentifyFile(firstUtf8);
    return first && first == IdentifyFile(secondUtf8);
}

}  // namespace Orvanta
