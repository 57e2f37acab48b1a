/*
 * Builds each name from the process id and an atomic counter, so process 812 gets "Orvanta Test
 * 812 1", then "Orvanta Test 812 2".
 */
#include "tests/support/SimProcess.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace Orvanta {

namespace Test {

std::string UniqueGameName()
{
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const unsigned long pid = GetCurrentProcessId();
#else
    const long pid = static_cast<long>(getpid());
#endif
    return "Orvanta Test " + std::to_string(pid) + " " + std::to_string(++counter);
}

}  // namespace Test

}  // namespace Orvanta
