#include "tests/support/TemporaryFolder.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace Orvanta {

namespace Test {

namespace {

std::uint64_t ProcessId()
{
#ifdef _WIN32
    return static_cast<std::uint64_t>(_getpid());
#else
    return static_cast<std::uint64_t>(getpid());
#endif
}

// Process ids are reused and may repeat across machines or containers that
// share a temporary folder; the seed keeps two such processes apart.
std::uint32_t ProcessSeed()
{
    static const std::uint32_t seed = [] {
        std::random_device device;
        return static_cast<std::uint32_t>(device());
    }();
    return seed;
}

}  // namespace

std::string UniqueTemporaryName(std::string_view purpose)
{
    static std::atomic<std::uint32_t> counter{0};
    return "orvanta-" + std::string(purpose) + "-" + std::to_string(ProcessId()) + "-" + std::to_string(ProcessSeed()) +
           "-" + std::to_string(++counter);
}

TemporaryFolder::TemporaryFolder(std::string_view purpose, const std::filesystem::path& base)
{
    const std::filesystem::path parent = base.empty() ? std::filesystem::temp_directory_path() : base;
    // A folder that already exists is someone else's: take the next name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = parent / UniqueTemporaryName(purpose);
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no free temporary folder name in " + parent.string());
}

TemporaryFolder::~TemporaryFolder()
{
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string TemporaryFolder::Utf8() const
{
    const std::u8string text = path_.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace Test

}  // namespace Orvanta
