#pragma once

// Reads the world file format described in sim/README.md: one directive per
// line ("world-name", "engine-work",
// "engine-classifier-lookup", "agents", "classifiers"), '#' comments
// and blank lines. Errors name the line.

#include "sim/world/WorldDescription.h"

#include <string>
#include <string_view>

namespace Orvanta::Sim {

struct WorldFileResult {
    bool ok = false;
    WorldDescription description;
    std::string error;  // "line N: ..." when !ok
};

WorldFileResult ParseWorldText(std::string_view text);
WorldFileResult ReadWorldFile(const std::string& path);

}  // namespace Orvanta::Sim
