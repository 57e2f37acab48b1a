#pragma once

// What the test process holds of the system right now: open descriptors or
// handles and mapped regions, so that a test can show that a run of requests
// leaves nothing behind.

#include <cstddef>
#include <string>

namespace OrvantaTest {

struct ResourceCount {
    std::size_t handles = 0;         // Linux: entries of /proc/self/fd; Windows: GetProcessHandleCount
    std::size_t mappings = 0;        // Linux: lines of /proc/self/maps; Windows: mapped regions
    std::size_t sharedMappings = 0;  // Linux: mapped OS-layer segments (/dev/shm/orvanta.*); Windows: as mappings

    bool operator==(const ResourceCount&) const = default;
};

ResourceCount CountResources();

std::string ToString(const ResourceCount& count);

}  // namespace OrvantaTest
