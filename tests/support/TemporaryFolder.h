#pragma once

// A folder of a test's own, removed with everything in it when the object goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace Orvanta {

namespace Test {

// A name no other test process uses at the same time, on this machine or in a
// folder another machine shares: "orvanta-<purpose>-<process>-<seed>-<n>",
// the seed drawn once per process and n counting up within it.
std::string UniqueTemporaryName(std::string_view purpose);

class TemporaryFolder {
public:
    // Creates a new, empty folder with a unique name in base (the system's
    // temporary folder when empty); throws when it cannot, so that the test
    // fails rather than writing elsewhere.
    explicit TemporaryFolder(std::string_view purpose, const std::filesystem::path& base = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // The path as UTF-8, for interfaces that take one.
    std::string Utf8() const;

private:
    std::filesystem::path path_;
};

}  // namespace Test

}  // namespace Orvanta
