#pragma once

// What the test process holds of the system right now: open descriptors or
// handles and mapped regions, so that a test can show that a run of requests
// leaves nothing behind.

#include <cstddef>
#include <string>

namespace Orvanta {

namespace Test {

struct ResourceCount {
    std::size_t handles = 0;         // Linux: entries of /proc/self/fd; Windows: GetProcessHandleCount
    std::size_t mappings = 0;        // Linux: lines of /proc/self/maps; Windows: mapped regions
    std::size_t sharedMappings = 0;  // Linux: mapped OS-layer segments (/dev/shm/orvanta.*); Windows: as mappings

    // Handles and the layer's mapped objects; the total of mappings also
    // moves with the allocator and the sanitizers, so it is compared apart.
    bool operator==(const ResourceCount& other) const
    {
        return handles == other.handles && sharedMappings == other.sharedMappings;
    }
};

ResourceCount CountResources();

std::string ToString(const ResourceCount& count);

}  // namespace Test

}  // namespace Orvanta
