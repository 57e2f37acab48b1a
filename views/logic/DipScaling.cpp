#include "views/logic/DipScaling.h"

namespace Orvanta {

// For example, 13 at factor 1.25 gives 16.75, so 16.
int ScaleDipLength(int dip, double factor)
{
    return static_cast<int>(dip * factor + 0.5);
}

}  // namespace Orvanta
