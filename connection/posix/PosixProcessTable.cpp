#include "connection/os/ProcessTable.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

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
        process.commandLine = std::move(*commandLine);
        process.program = LinkTarget(folder + "exe");
        process.environment = ReadWhole(folder + "environ");
        processes.push_back(std::move(process));
    }
    closedir(proc);
#endif
    return processes;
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
