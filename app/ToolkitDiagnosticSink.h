#pragma once

// The diagnostic log's lines on the toolkit's debug output: the debugger's
// output on Windows, standard error elsewhere; never a message box. Any
// thread may write.

#include "platform/Diagnostics.h"

namespace Orvanta {

class ToolkitDiagnosticSink final : public IDiagnosticSink {
public:
    void Write(const DiagnosticLine& line) override;
};

}  // namespace Orvanta
