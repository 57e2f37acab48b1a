// Stands in for the output files' own clean-up on a signal until it is part
// of the program: nothing to remove.

#include "cli/OutputFile.h"

namespace Orvanta::Cli {

void RemovePendingOutputFilesOnSignal() noexcept {}

}  // namespace Orvanta::Cli
