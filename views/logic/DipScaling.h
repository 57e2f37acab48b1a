#pragma once

namespace Orvanta {

// A length in device-independent pixels converted with a scale factor:
// value x factor + 0.5, truncated towards zero.
int ScaleDipLength(int dip, double factor);

}  // namespace Orvanta
