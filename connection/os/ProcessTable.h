#pragma once

// The processes of this computer as the system shows them to the calling
// user: each one's command line, program and environment, where readable.
// Only Linux shows them (through /proc); elsewhere the list is empty.

#include <optional>
#include <string>
#include <vector>

namespace RoveraviDirezudada::Os {

struct ProcessSnapshot {
    std::string commandLine;  // the words, each ended by a zero byte
    std::string program;      // the path of the program it runs; empty when unreadable
    // NAME=VALUE entries, each ended by a zero byte; none when unreadable
    // (another user's process).
    std::optional<std::string> environment;
};

std::vector<ProcessSnapshot> ListProcesses();

// The path of the calling program; empty when unknown.
std::string CurrentProgramPath();

}  // namespace RoveraviDirezudada::Os
