#pragma once

#include <cstdint>
#include <string>

namespace Orvanta {

// The key of an agent kind: family, genus and species. A 0 in any position
// makes the classifier a wildcard that matches every number in that position.
struct Classifier {
    std::int32_t family = 0;
    std::int32_t genus = 0;
    std::int32_t species = 0;

    // The key text: the three numbers in plain decimal joined by single spaces,
    // for example "2 15 1000".
    std::string ToString() const;

    friend bool operator==(const Classifier&, const Classifier&) = default;
};

// True when family, genus or species is 0.
bool IsWildcard(const Classifier& classifier);

}  // namespace Orvanta
