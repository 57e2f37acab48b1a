#pragma once

#include "settings/LegacyRegistry.h"

#include <memory>

namespace Orvanta {

// The current user's registry through the toolkit's registry classes. Null on
// systems without a registry.
std::unique_ptr<ILegacyRegistry> OpenCurrentUserRegistry();

}  // namespace Orvanta
