/*
 * Takes a snapshot of the process's open handles and mapped regions, and formats one for test
 * messages. On Windows the counts come from the process handle count and a walk of the address
 * space, elsewhere from the process's own /proc entries. A source that can't be opened leaves its
 * counts at zero.
 */
#include "tests/connection/ResourceCount.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dirent.h>

#include <fstream>
#endif

namespace Orvanta {

namespace Test {

ResourceCount CountResources()
{
    ResourceCount count;
#ifdef _WIN32
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    count.handles = handles;
    // Walk the address space and count the regions that are mapped views.
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    auto* address = static_cast<char*>(info.lpMinimumApplicationAddress);
    auto* end = static_cast<char*>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION region{};
    while (address < end && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        // A view whose pages differ in protection shows up as several regions. Only the first
        // starts at the allocation base, so each view counts once.
        if (region.State == MEM_COMMIT && region.Type == MEM_MAPPED && region.BaseAddress == region.AllocationBase) {
            ++count.mappings;
        }
        address = static_cast<char*>(region.BaseAddress) + region.RegionSize;
    }
    count.sharedMappings = count.mappings;
#else
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(dir)) {
            // Skips "." and "..", which are not descriptors.
            if (entry->d_name[0] != '.') {
                ++count.handles;
            }
        }
        closedir(dir);
        --count.handles;  // the directory stream itself
    }
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        ++count.mappings;
        // Matches by path, so a segment mapped twice counts twice.
        if (line.find("/dev/shm/orvanta.") != std::string::npos) {
            ++count.sharedMappings;
        }
    }
#endif
    return count;
}

std::string ToString(const ResourceCount& count)
{
    return "handles " + std::to_string(count.handles) + ", mappings " + std::to_string(count.mappings) +
           ", shared mappings " + std::to_string(count.sharedMappings);
}

}  // namespace Test

}  // namespace Orvanta
