#include "platform/SystemDescription.h"

#include <sys/utsname.h>

namespace Orvanta {

std::string OperatingSystemDescription()
{
    struct utsname names {};
    if (uname(&names) != 0) {
        return "an unknown POSIX system";
    }
    return std::string(names.sysname) + " " + names.release + " (" + names.machine + ")";
}

std::optional<WineDescription> DetectWine()
{
    // A program of this system's own runs under no Wine.
    return std::nullopt;
}

}  // namespace Orvanta
