#pragma once

// Parses a whole CAOS script into a Program. Nothing runs unless the whole
// script parses, so a bad token anywhere gives only the error.

#include "sim/caos/Program.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvanta::Sim {

// DOIF and ENUM blocks may nest this deep, function arguments this deep.
inline constexpr std::size_t kMaxBlockDepth = 256;
inline constexpr std::size_t kMaxExprDepth = 64;

struct ParseResult {
    bool ok = false;
    Program program;
    std::string error;  // English message when !ok
};

ParseResult ParseScript(std::string_view script);

}  // namespace Orvanta::Sim
