#include "connection/os/ProcessTable.h"

namespace RoveraviDirezudada::Os {

// Only the Linux build looks at other processes (for a game under Wine).
std::vector<ProcessSnapshot> ListProcesses()
{
    return {};
}

std::vector<OpenFile> ListOpenFiles(std::uint32_t, std::size_t)
{
    return {};
}

std::vector<MappedFile> ListMappedFiles(std::uint32_t)
{
    return {};
}

std::string CurrentProgramPath()
{
    return {};
}

}  // namespace RoveraviDirezudada::Os
