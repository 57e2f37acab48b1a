#include "ui/logic/RecentFiles.h"

#include <algorithm>

namespace Orvanta {

namespace {

#ifdef _WIN32
char Folded(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c - 'A' + 'a');
    }
    return c == '/' ? '\\' : c;
}
#endif

bool Storable(const std::string& path)
{
    return !path.empty() && path.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

bool SameRecentPath(const std::string& a, const std::string& b)
{
#ifdef _WIN32
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
#else
    return a == b;
#endif
}

RecentFiles RecentFiles::FromSetting(const std::string& text)
{
    RecentFiles list;
    std::size_t start = 0;
    while (start <= text.size() && list.paths.size() < capacity) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string path = text.substr(start, end - start);
        if (!path.empty() && path.back() == '\r') {
            path.pop_back();
        }
        const bool repeat = std::any_of(list.paths.begin(), list.paths.end(),
                                        [&path](const std::string& kept) { return SameRecentPath(kept, path); });
        if (Storable(path) && !repeat) {
            list.paths.push_back(std::move(path));
        }
        start = end + 1;
    }
    return list;
}

std::string RecentFiles::ToSetting() const
{
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += paths[i];
    }
    return text;
}

void RecentFiles::Add(const std::string& pathUtf8)
{
    if (!Storable(pathUtf8)) {
        return;
    }
    Remove(pathUtf8);
    paths.insert(paths.begin(), pathUtf8);
    if (paths.size() > capacity) {
        paths.resize(capacity);
    }
}

bool RecentFiles::Remove(const std::string& pathUtf8)
{
    const auto found = std::find_if(paths.begin(), paths.end(),
                                    [&pathUtf8](const std::string& kept) { return SameRecentPath(kept, pathUtf8); });
    if (found == paths.end()) {
        return false;
    }
    paths.erase(found);
    return true;
}

std::string RecentFileMenuLabel(std::size_t index, const std::string& pathUtf8)
{
    std::string label;
    const std::string number = std::to_string(index + 1);
    // The mnemonic is the last digit: 1 to 9, then 0 for the tenth.
    label = number.substr(0, number.size() - 1) + "&" + number.back() + " ";
    for (const char c : pathUtf8) {
        if (c == '&') {
            label += '&';
        }
        label += c;
    }
    return label;
}

std::string RecentFileMissingMessage(const std::string& pathUtf8)
{
    return "\"" + pathUtf8 + "\" no longer exists. It has been removed from the recent files.";
}

}  // namespace Orvanta
