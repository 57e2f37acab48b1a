#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Orvanta {

// The list behind File > Open Recent: the CSV files opened last, newest first,
// at most ten, each once. It is kept in the settings store as one text under
// settingsKey, the paths (UTF-8) one per line.
class RecentFiles {
public:
    static constexpr std::size_t capacity = 10;
    static constexpr const char* settingsKey = "files/recent";

    // The list a stored text holds: empty lines and repeats are left out, and
    // only the first ten paths are taken.
    static RecentFiles FromSetting(const std::string& text);
    std::string ToSetting() const;

    // Puts a path at the top, removing an earlier entry of the same path. A
    // path holding a line break can't be stored and is not added.
    void Add(const std::string& pathUtf8);
    // Removes the entry of that path; false when there is none.
    bool Remove(const std::string& pathUtf8);
    void Clear() { paths.clear(); }

    const std::vector<std::string>& Paths() const { return paths; }
    bool Empty() const { return paths.empty(); }

private:
    std::vector<std::string> paths;
};

// Whether two paths name the same entry: on Windows regardless of letter case
// (ASCII letters) and of the kind of slash, elsewhere byte for byte.
bool SameRecentPath(const std::string& a, const std::string& b);

// The label of entry i (0-based) in the menu: "&1 path" up to "1&0 path",
// with every "&" of the path doubled so that it shows.
std::string RecentFileMenuLabel(std::size_t index, const std::string& pathUtf8);

// The message shown when a chosen entry no longer exists.
std::string RecentFileMissingMessage(const std::string& pathUtf8);

}  // namespace Orvanta
