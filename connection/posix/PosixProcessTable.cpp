#include "connection/os/ProcessTable.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>

namespace RoveraviDirezudada::Os {

namespace {

// The whole of a small /proc file; none when it can't be opened.
std::optional<std::string> ReadWhole(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // A process's entries are at most a few hundred kilobytes; more is cut.
    constexpr std::size_t kMost = std::size_t{1} << 20;
    while (text.size() < kMost) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

std::string LinkTarget(const std::string& path)
{
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

constexpr std::string_view kDeletedMark = " (deleted)";

// The path without the mark the system puts after a file's path once it is
// removed; true when it was there.
bool TakeDeletedMark(std::string& path)
{
    if (path.size() > kDeletedMark.size() && path.compare(path.size() - kDeletedMark.size(), std::string::npos,
                                                          kDeletedMark.data(), kDeletedMark.size()) == 0) {
        path.resize(path.size() - kDeletedMark.size());
        return true;
    }
    return false;
}

// The first bytes of the plain file behind a process's descriptor, read
// without waiting on anything that isn't one.
std::string FileStart(const std::string& descriptorPath, const struct stat& expected, std::size_t bytes)
{
    const int fd = open(descriptorPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string start;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_ino == expected.st_ino &&
        info.st_dev == expected.st_dev) {
        start.resize(bytes);
        const ssize_t got = pread(fd, start.data(), bytes, 0);
        start.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    close(fd);
    return start;
}

}  // namespace

std::vector<ProcessSnapshot> ListProcesses()
{
    std::vector<ProcessSnapshot> processes;
#ifdef __linux__
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return processes;
    }
    while (const dirent* entry = readdir(proc)) {
        const char* name = entry->d_name;
        if (*name == '\0' || std::strspn(name, "0123456789") != std::strlen(name)) {
            continue;
        }
        const std::string folder = std::string("/proc/") + name + "/";
        std::optional<std::string> commandLine = ReadWhole(folder + "cmdline");
        if (!commandLine || commandLine->empty()) {
            continue;  // ended meanwhile, or a kernel thread
        }
        ProcessSnapshot process;
        process.pid = static_cast<std::uint32_t>(std::strtoul(name, nullptr, 10));
        process.commandLine = std::move(*commandLine);
        process.program = LinkTarget(folder + "exe");
        process.environment = ReadWhole(folder + "environ");
        process.workingFolder = LinkTarget(folder + "cwd");
        processes.push_back(std::move(process));
    }
    closedir(proc);
#endif
    return processes;
}

std::vector<OpenFile> ListOpenFiles(std::uint32_t pid, std::size_t startBytes)
{
    std::vector<OpenFile> files;
#ifdef __linux__
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd/";
    DIR* descriptors = opendir(folder.c_str());
    if (descriptors == nullptr) {
        return files;
    }
    while (const dirent* entry = readdir(descriptors)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') {
            continue;
        }
        const std::string link = folder + entry->d_name;
        OpenFile file;
        file.path = LinkTarget(link);
        struct stat info {};
        if (file.path.empty() || file.path[0] != '/' || stat(link.c_str(), &info) != 0) {
            continue;  // a pipe, a socket or a closed descriptor
        }
        file.deleted = TakeDeletedMark(file.path);
        file.folder = S_ISDIR(info.st_mode);
        file.regular = S_ISREG(info.st_mode);
        file.device = static_cast<std::uint64_t>(info.st_dev);
        file.inode = static_cast<std::uint64_t>(info.st_ino);
        file.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
        if (file.deleted && file.regular && startBytes > 0) {
            file.start = FileStart(link, info, startBytes);
        }
        files.push_back(std::move(file));
    }
    closedir(descriptors);
#else
    (void)pid;
    (void)startBytes;
#endif
    return files;
}

std::vector<MappedFile> ListMappedFiles(std::uint32_t pid)
{
    std::vector<MappedFile> files;
#ifdef __linux__
    const std::optional<std::string> maps = ReadWhole("/proc/" + std::to_string(pid) + "/maps");
    if (!maps) {
        return files;
    }
    std::set<std::pair<std::string, std::uint64_t>> seen;
    std::string_view rest(*maps);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // address, permissions, offset, device, inode, then the path.
        std::uint64_t inode = 0;
        bool whole = true;
        for (int field = 0; field < 5 && whole; ++field) {
            const std::size_t start = line.find_first_not_of(' ');
            const std::size_t stop = start == std::string_view::npos ? start : line.find(' ', start);
            if (stop == std::string_view::npos) {
                whole = false;
                break;
            }
            if (field == 4) {
                inode = std::strtoull(std::string(line.substr(start, stop - start)).c_str(), nullptr, 10);
            }
            line.remove_prefix(stop);
        }
        const std::size_t path = line.find_first_not_of(' ');
        if (!whole || inode == 0 || path == std::string_view::npos || line[path] != '/') {
            continue;
        }
        MappedFile file{std::string(line.substr(path)), inode};
        TakeDeletedMark(file.path);
        if (seen.emplace(file.path, file.inode).second) {
            files.push_back(std::move(file));
        }
    }
#else
    (void)pid;
#endif
    return files;
}

std::string CurrentProgramPath()
{
#ifdef __linux__
    return LinkTarget("/proc/self/exe");
#else
    return {};
#endif
}

}  // namespace RoveraviDirezudada::Os
