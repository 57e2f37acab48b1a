#pragma once

// Moving a file to a new name without ever replacing a file of that name,
// even one that appears in the meantime (the first settings file, say, which
// two starting programs may both want to create).

#include <string>

namespace Orvanta {

enum class MoveOutcome { Moved, TargetExists, Failed };

// Both paths are UTF-8 and on the same file system.
MoveOutcome MoveWithoutReplacing(const std::string& fromUtf8, const std::string& toUtf8);

}  // namespace Orvanta
