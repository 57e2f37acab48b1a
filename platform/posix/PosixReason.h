#pragma once

#include <string>

namespace Orvanta::Platform {

// A short sentence for an errno value, for the user ("The disk is full.").
std::string ReasonFromErrno(int error);

}  // namespace Orvanta::Platform
