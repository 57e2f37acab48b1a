#pragma once

#include <string>

namespace Orvanta {

// How a file service went: ok, or why not as a short sentence for a message
// box ("The disk is full.").
struct FileResult {
    bool ok = false;
    std::string reason;  // empty on success
};

}  // namespace Orvanta
