#pragma once

// The processes of this computer as the system shows them to the calling
// user: each one's command line, program, environment and working folder,
// the files it holds open and those mapped into its memory, where readable.
// Only Linux shows them (through /proc); elsewhere the lists are empty.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RoveraviDirezudada::Os {

struct ProcessSnapshot {
    std::uint32_t pid = 0;
    std::string commandLine;  // the words, each ended by a zero byte
    std::string program;      // the path of the program it runs; empty when unreadable
    // NAME=VALUE entries, each ended by a zero byte; none when unreadable
    // (another user's process).
    std::optional<std::string> environment;
    std::string workingFolder;  // empty when unreadable
};

std::vector<ProcessSnapshot> ListProcesses();

// A file that a process holds open, as the system describes it.
struct OpenFile {
    std::string path;      // its path when it was opened
    bool deleted = false;  // removed from its folder since (a temporary file)
    bool folder = false;
    bool regular = false;  // a plain file (not a folder, pipe, socket or device)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    // The first bytes of a deleted plain file, read through the process's
    // descriptor (the file has no name left to open it by); empty otherwise.
    std::string start;
};

// The files process pid holds open; startBytes of each deleted plain file are
// read into its start. Empty when they can't be seen (another user's process,
// or one that has ended).
std::vector<OpenFile> ListOpenFiles(std::uint32_t pid, std::size_t startBytes);

// A file mapped into a process's memory.
struct MappedFile {
    std::string path;  // as when it was mapped, without the system's "(deleted)" mark
    std::uint64_t inode = 0;
};

// The files mapped into process pid's memory, each once; empty when they
// can't be seen.
std::vector<MappedFile> ListMappedFiles(std::uint32_t pid);

// The path of the calling program; empty when unknown.
std::string CurrentProgramPath();

}  // namespace RoveraviDirezudada::Os
