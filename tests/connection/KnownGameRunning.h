#pragma once

// Whether a game under one of the known names runs on this machine, so that
// auto-detection would find it: tests that rely on auto-detection finding
// nothing turn it off when this is true.

#include "connection/SharedMemoryConnection.h"
#include "connection/os/NamedMutex.h"

#include <string>

namespace Orvanta {

namespace Test {

inline bool KnownGameRunning()
{
    for (const std::string& name : RoveraviDirezudada::SharedMemoryConnection::KnownGameNames()) {
        RoveraviDirezudada::Os::NamedMutex probe;
        if (probe.Open(name + "_mutex")) {
            return true;
        }
    }
    return false;
}

}  // namespace Test

}  // namespace Orvanta
