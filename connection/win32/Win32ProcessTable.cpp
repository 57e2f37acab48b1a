#include "connection/os/ProcessTable.h"

namespace RoveraviDirezudada::Os {

// Only the Linux build looks at other processes (for a game under Wine).
std::vector<ProcessSnapshot> ListProcesses()
{
    return {};
}

std::string CurrentProgramPath()
{
    return {};
}

}  // namespace RoveraviDirezudada::Os
